// State of the instrument panel, and the redraw bits that every part sets in `panel_dirty`.
#pragma once

#include <cstdint>

namespace vex {

// `panel_dirty` bits: which instrument to redraw.
constexpr uint8_t kDirtyGear = 0x02;      // undercarriage lamp (key U)
constexpr uint8_t kDirtyFlaps = 0x04;     // flaps lamp (key F)
constexpr uint8_t kDirtyBrakes = 0x08;    // brake lamp (key B)
constexpr uint8_t kDirtyNozzle = 0x10;    // nozzle indicator (keys 5, 4, 3)
constexpr uint8_t kDirtyThrottle = 0x20;  // throttle bar (keys P, O)
constexpr uint8_t kDirtyFuel = 0x40;      // fuel bar (fuel burn, refuelling)
constexpr uint8_t kDirtyPage = 0x80;      // switch of the left display page (key 1)
// Every instrument but no page switch: the value at mission start.
constexpr uint8_t kDirtyInstruments = 0x7F;
// Everything: after anything that overwrote the panel (a g effect, a dialog, the return to
// the flight page, a resupply).
constexpr uint8_t kDirtyAll = 0xFF;

// The left display: scanlines 132..180 by byte columns 6..19 (pixels 24..79).
constexpr int kLeftDisplayTop = 132;
constexpr int kLeftDisplayLines = 49;
constexpr int kLeftDisplayCol = 6;
constexpr int kLeftDisplayWidth = 14;

struct PanelState {
  // A copy of the left display, scanline by scanline: the flight page while the stores page
  // is shown, and the panel under a dialog.
  uint8_t left_display_save[kLeftDisplayLines * kLeftDisplayWidth];
};

}  // namespace vex
