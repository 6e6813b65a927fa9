// The off-screen view buffer: the view window (scanlines 0..109) in the screen's format.
//
// Two banks of 55 rows x 80 bytes (even scanlines, odd scanlines), each with 5 spare rows
// of colour 0 in front of it that only the screen shake shows.
#pragma once

#include <cstdint>

namespace vex {

constexpr int kViewLines = 110;
constexpr int kViewBankRows = 55;
constexpr int kViewBankBytes = kViewBankRows * 80;  // 4,400
constexpr int kViewSpareBytes = 400;                // 5 rows

struct ViewBuffer {
  uint8_t even_spare[kViewSpareBytes];
  uint8_t even_bank[kViewBankBytes];
  uint8_t odd_spare[kViewSpareBytes];
  uint8_t odd_bank[kViewBankBytes];

  // Byte column col of view scanline y (0..109).
  uint8_t* row(int y) { return ((y & 1) ? odd_bank : even_bank) + (y >> 1) * 80; }
  const uint8_t* row(int y) const { return ((y & 1) ? odd_bank : even_bank) + (y >> 1) * 80; }
  uint8_t* bank(int b) { return b ? odd_bank : even_bank; }
};

static_assert(sizeof(ViewBuffer) == 2 * (kViewSpareBytes + kViewBankBytes));

}  // namespace vex
