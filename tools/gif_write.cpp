#include "tools/gif_write.h"

#include <algorithm>
#include <cstddef>

namespace vex {
namespace {

void put16(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// Eight entries: the four colours, then black for the see-through entry and the three unused.
void put_palette(std::vector<uint8_t>& out, const GifColour p[4]) {
  for (int i = 0; i < 8; ++i) {
    const GifColour c = i < 4 ? p[i] : GifColour{0, 0, 0};
    out.push_back(c.r);
    out.push_back(c.g);
    out.push_back(c.b);
  }
}

// Packs codes LSB first and cuts the bytes into sub-blocks.
struct BitSink {
  std::vector<uint8_t>& out;
  std::vector<uint8_t> block;
  uint32_t acc = 0;
  int bits = 0;

  void flush_block() {
    if (block.empty()) return;
    out.push_back(static_cast<uint8_t>(block.size()));
    out.insert(out.end(), block.begin(), block.end());
    block.clear();
  }
  void byte(uint8_t b) {
    block.push_back(b);
    if (block.size() == 255) flush_block();
  }
  void put(int code, int width) {
    acc |= static_cast<uint32_t>(code) << bits;
    bits += width;
    while (bits >= 8) {
      byte(static_cast<uint8_t>(acc & 0xFF));
      acc >>= 8;
      bits -= 8;
    }
  }
  void finish() {
    if (bits > 0) byte(static_cast<uint8_t>(acc & 0xFF));
    flush_block();
    out.push_back(0);
  }
};

constexpr int kMaxCodes = 4096;

}  // namespace

std::vector<uint8_t> gif_lzw(const std::vector<uint8_t>& pixels, int min_code_size) {
  std::vector<uint8_t> out{static_cast<uint8_t>(min_code_size)};
  BitSink sink{out, {}};
  const int clear = 1 << min_code_size, end = clear + 1;
  // The string table as a trie: child[code][index] is the code of that string plus one
  // pixel, 0 where there is none yet (no string ever gets code 0 as a child).
  const int mask = clear - 1;
  std::vector<uint16_t> child(static_cast<size_t>(kMaxCodes) << min_code_size);
  auto at = [&](int code, int k) -> uint16_t& {
    return child[(static_cast<size_t>(code) << min_code_size) + k];
  };
  int next = end + 1, width = min_code_size + 1;
  auto reset = [&] {
    std::fill(child.begin(), child.end(), 0);
    next = end + 1;
    width = min_code_size + 1;
  };
  sink.put(clear, width);
  if (pixels.empty()) {
    sink.put(end, width);
    sink.finish();
    return out;
  }
  int prefix = pixels[0] & mask;
  for (size_t i = 1; i < pixels.size(); ++i) {
    const int k = pixels[i] & mask;
    if (at(prefix, k)) {
      prefix = at(prefix, k);
      continue;
    }
    sink.put(prefix, width);
    if (next < kMaxCodes) {
      at(prefix, k) = static_cast<uint16_t>(next);
      // A reader adds each entry one code later than this, so the width grows as `next`
      // reaches the first code the present width cannot hold.
      if (next == (1 << width) && width < 12) ++width;
      ++next;
    } else {
      sink.put(clear, width);
      reset();
    }
    prefix = k;
  }
  sink.put(prefix, width);
  sink.put(end, width);
  sink.finish();
  return out;
}

void gif_begin(std::vector<uint8_t>& out, int width, int height, const GifColour palette[4]) {
  const char* sig = "GIF89a";
  out.insert(out.end(), sig, sig + 6);
  put16(out, width);
  put16(out, height);
  out.push_back(0xF2);  // a global table of 2^(2+1) entries, 8 bits of colour resolution
  out.push_back(0);     // background index
  out.push_back(0);     // no aspect ratio
  put_palette(out, palette);
  // NETSCAPE2.0: repeat for ever.
  const uint8_t loop[] = {0x21, 0xFF, 0x0B, 'N', 'E',  'T',  'S',  'C',  'A', 'P',
                          'E',  '2',  '.',  '0', 0x03, 0x01, 0x00, 0x00, 0x00};
  out.insert(out.end(), loop, loop + sizeof loop);
}

void gif_frame(std::vector<uint8_t>& out, int x, int y, int w, int h,
               const std::vector<uint8_t>& pixels, int delay_cs, const GifColour* local) {
  // Graphic control: left in place (disposal 1), the see-through index.
  out.insert(out.end(), {0x21, 0xF9, 0x04, 0x05});
  put16(out, delay_cs);
  out.push_back(kGifSeeThrough);
  out.push_back(0);
  out.push_back(0x2C);
  put16(out, x);
  put16(out, y);
  put16(out, w);
  put16(out, h);
  out.push_back(local ? 0x82 : 0x00);
  if (local) put_palette(out, local);
  const std::vector<uint8_t> data = gif_lzw(pixels, kGifCodeBits);
  out.insert(out.end(), data.begin(), data.end());
}

void gif_end(std::vector<uint8_t>& out) { out.push_back(0x3B); }

}  // namespace vex
