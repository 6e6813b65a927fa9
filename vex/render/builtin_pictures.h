// The full-screen pictures compiled into the game (generated from assets/ at build time).
//
// Each is 16,000 bytes: two 8,000-byte blocks in screen-bank order. The cockpit picture is
// stored even bank first; the menu, mission and mission-complete pictures odd bank first.
#pragma once

#include <cstdint>

namespace vex {

constexpr int kFullPictureBytes = 16000;

extern const uint8_t cockpit_picture[kFullPictureBytes];
// The cockpit mask, in the same layout (even bank first): of the first 55 rows of each bank,
// bits are 1 where the windscreen shows the view and 0 where the frame covers it.
extern const uint8_t cockpit_mask[kFullPictureBytes];
extern const uint8_t menu_picture[kFullPictureBytes];
extern const uint8_t mission_picture[kFullPictureBytes];
extern const uint8_t mission_complete_picture[kFullPictureBytes];

}  // namespace vex
