// Packing a drawn picture into the game's full-screen format: two 8,000-byte blocks of
// 100 scanlines each (even scanlines, odd scanlines), 80 bytes a scanline, four pixels a
// byte with the leftmost in bits 7-6.
#pragma once

#include <array>
#include <cstdint>

#include "tools/picture_canvas.h"

namespace picture_tool {

constexpr int kBankBytes = 8000;
constexpr int kPictureBytes = 2 * kBankBytes;
using PictureBytes = std::array<uint8_t, kPictureBytes>;

enum class Pack {
  Picture,  // the colours; window pixels are colour 0
  Mask,     // both bits of a pixel set where the window shows the view, else 0
};

inline PictureBytes pack_picture(const Canvas& c, bool odd_bank_first, Pack what) {
  PictureBytes out{};
  for (int y = 0; y < kHeight; ++y) {
    const int bank = (y & 1) ^ (odd_bank_first ? 1 : 0);
    for (int x = 0; x < kWidth; ++x) {
      const uint8_t p = c.px[y][x];
      const uint8_t v = what == Pack::Mask ? (p == kView ? 3 : 0) : (p == kView ? 0 : p);
      const int at = bank * kBankBytes + (y >> 1) * 80 + (x >> 2);
      out[at] = static_cast<uint8_t>(out[at] | (v << (6 - 2 * (x & 3))));
    }
  }
  return out;
}

}  // namespace picture_tool
