// A GIF reader for the tests of the GIF writer: an LZW decoder written from the format, and
// the frames laid over each other as a viewer shows them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vex::test {

// Decodes one LZW image-data stream (the min code size byte, the sub-blocks, the empty
// block) starting at `data[*at]`; moves `*at` past it. Returns false on a broken stream.
bool lzw_decode(const std::vector<uint8_t>& data, size_t* at, std::vector<uint8_t>* out);

struct GifShown {
  int delay_cs = 0;
  std::vector<uint32_t> rgb;  // width * height colours 0xRRGGBB, the whole picture
};

struct GifRead {
  int width = 0, height = 0;
  bool loops = false;
  std::vector<GifShown> frames;
};

// Reads a whole file: false with `error` set on anything it cannot follow.
bool gif_read(const std::vector<uint8_t>& data, GifRead* out, std::string* error);

}  // namespace vex::test
