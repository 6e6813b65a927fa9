// Instrument panel: the left cockpit display (flight page and stores page), its lamps, and the
// small picture primitives that the centre display's map also draws with.
//
// Instruments are drawn straight into screen memory, and only when asked: whoever changes a
// shown value sets its bit in `panel_dirty` (in the aircraft record), and the per-frame update
// redraws exactly those instruments. Whoever overwrites the panel sets all bits.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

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

// Picture primitives. y is the top scanline (even), x the left edge in half-pixels (byte
// column x >> 3), end_y the scanline below the last row. A panel picture of offset 440 or
// more (a map symbol) is drawn only inside the centre display (204 <= x <= 436,
// 127 <= y <= 179); others are never clipped.
void or_panel_picture(Game& g, int y, int x, int offset, int width, int end_y);
void xor_panel_picture(Game& g, int y, int x, int offset, int width, int end_y);
// The same with AND into the view buffer from the marker-pattern table.
void and_view_marker(Game& g, int y, int x, int offset, int width, int end_y);

void save_left_display(Game& g);
void clear_left_display(Game& g);
void restore_left_display(Game& g);

// A vertical bar one byte wide over the `total` scanlines y + 1, y, y - 1, ... upwards: the
// lowest `height` of them get the fill byte, the rest 0.
void draw_bar(Game& g, int y, int col, int height, int total, uint8_t fill);
// The two bars of the flight page (the refuelling on a landing site draws the fuel bar).
void draw_throttle_bar(Game& g);
void draw_fuel_bar(Game& g);

// The per-frame update: fuel burn, the left display, the area check and the messages, and
// the head-up display.
void update_panel(Game& g);

}  // namespace vex
