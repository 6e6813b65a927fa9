// A small animated-GIF writer for four-colour screens: each frame a rectangle of LZW-packed
// pixel indices shown over the frame before. The colour table holds the four colours of the
// screen and one see-through entry (a GIF table has a power-of-two size: eight entries, three
// unused), so a frame need only spell out the pixels that changed.
#pragma once

#include <cstdint>
#include <vector>

namespace vex {

struct GifColour {
  uint8_t r, g, b;
};

// The index that lets the frame before show through.
constexpr uint8_t kGifSeeThrough = 4;
// Pixel indices take three bits.
constexpr int kGifCodeBits = 3;

// LZW-packs `pixels` (indices below 1 << min_code_size) as GIF stores them: the first byte
// `min_code_size`, then the code stream LSB first, cut into sub-blocks of at most 255 bytes
// and ended by an empty block.
std::vector<uint8_t> gif_lzw(const std::vector<uint8_t>& pixels, int min_code_size);

// The header, the global table (the four `palette` colours and the see-through entry) and
// the loop-forever extension.
void gif_begin(std::vector<uint8_t>& out, int width, int height, const GifColour palette[4]);
// One frame: the rectangle x, y, w, h of indices 0..3 or kGifSeeThrough (w * h of them, row
// by row), shown for `delay_cs` hundredths of a second and left in place under the next. A
// `local` palette replaces the global one for this frame.
void gif_frame(std::vector<uint8_t>& out, int x, int y, int w, int h,
               const std::vector<uint8_t>& pixels, int delay_cs, const GifColour* local = nullptr);
void gif_end(std::vector<uint8_t>& out);

}  // namespace vex
