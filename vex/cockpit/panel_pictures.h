// The panel pictures and the head-up display marker patterns, compiled in from assets/panel.
//
// Both tables hold small two-bank pictures addressed by their byte offset: a picture of w
// bytes and n scanlines is n rows of w bytes, top row first, so the rows go alternately to
// an even and the following odd scanline.
#pragma once

#include <cstdint>

namespace vex {

constexpr int kPanelPicturesBytes = 572;
constexpr int kMarkerPatternsBytes = 24;

extern const uint8_t panel_pictures[kPanelPicturesBytes];
extern const uint8_t marker_patterns[kMarkerPatternsBytes];

// Stores page (left display).
constexpr int kPicOutlineLeft = 0;     // 5 bytes x 40, left part of the aircraft outline
constexpr int kPicOutlineRight = 200;  // 4 x 40, right part
constexpr int kPicMissile = 360;       // 5 x 8, colour 1
constexpr int kPicBomb = 400;          // 5 x 8, colour 2

// Map symbols (centre display). Pictures from this offset up are clipped to the display.
constexpr int kFirstMapSymbol = 440;
constexpr int kPicTankRight = 440;  // 3 x 6
constexpr int kPicTankLeft = 458;   // 3 x 6
constexpr int kPicSiteA = 476;      // 2 x 6, landing site, first blink frame
constexpr int kPicSam = 488;        // 3 x 8
constexpr int kPicSiteB = 512;      // 2 x 6, landing site, second blink frame
constexpr int kPicMountain = 524;   // 4 x 12

// Head-up display pointers (2 bytes x 6, AND masks: 0 bits turn the pixel black).
constexpr int kMarkerAirspeed = 0;        // arrowhead pointing left
constexpr int kMarkerVerticalSpeed = 12;  // arrowhead pointing right

}  // namespace vex
