// Instrument panel: the left cockpit display (flight page and stores page), its lamps, and the
// small picture primitives that the centre display's map also draws with.
//
// Instruments are drawn straight into screen memory, and only when asked: whoever changes a
// shown value sets its bit in `panel_dirty` (in the aircraft record), and the per-frame update
// redraws exactly those instruments. Whoever overwrites the panel sets all bits.
#pragma once

#include <cstdint>

#include "vex/cockpit/panel_state.h"

namespace vex {

struct Game;

// Picture primitives. y is the top scanline (even), x the left edge in half-pixels (byte
// column x >> 3), end_y the scanline below the last row. A panel picture of offset 440 or
// more (a map symbol) is drawn only inside the centre display (204 <= x <= 436,
// 127 <= y <= 179); others are never clipped.
void or_panel_picture(Game& g, int y, int x, int offset, int width, int end_y);
void xor_panel_picture(Game& g, int y, int x, int offset, int width, int end_y);
// The same a row and a byte at a time: the reference the fast forms are tested against.
void or_panel_picture_reference(Game& g, int y, int x, int offset, int width, int end_y);
void xor_panel_picture_reference(Game& g, int y, int x, int offset, int width, int end_y);
// The same with AND into the view buffer from the marker-pattern table.
void and_view_marker(Game& g, int y, int x, int offset, int width, int end_y);

void save_left_display(Game& g);
void clear_left_display(Game& g);
void restore_left_display(Game& g);

// A vertical bar one byte wide over the `total` scanlines y + 1, y, y - 1, ... upwards: the
// lowest `height` of them get the fill byte, the rest 0.
void draw_bar(Game& g, int y, int col, int height, int total, uint8_t fill);
// The same scanline by scanline: the reference the bank-by-bank form is tested against.
void draw_bar_reference(Game& g, int y, int col, int height, int total, uint8_t fill);
// The two bars of the flight page (the refuelling on a landing site draws the fuel bar).
void draw_throttle_bar(Game& g);
void draw_fuel_bar(Game& g);

// The per-frame update: fuel burn, the left display, the area check and the messages, and
// the head-up display.
void update_panel(Game& g);

}  // namespace vex
