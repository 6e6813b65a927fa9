// Display adapter detection, palettes, full-screen pictures and the presentation of each frame.
#pragma once

#include <cstdint>

#include "vex/platform/display_state.h"

namespace vex {

struct Game;

// EGA palette register tables (registers 0..15, then the border), in 6-bit colour codes.
extern const uint8_t kMenuPalette[17];
extern const uint8_t kFlightPalette[17];

void display_detect(Game& g);
void display_init(Game& g);
void set_menu_palette(Game& g);
void set_flight_palette(Game& g);
void present_view(Game& g);
void advance_shake(Game& g);
// At every new game: the view unshaken, the shake's phase at its start.
void shake_reset(Game& g);
void fill_view_buffer(Game& g, uint8_t colour);
void show_cockpit_picture(Game& g);
void show_menu_picture(Game& g);
void show_mission_complete_picture(Game& g);
void screen_box_swap12(Game& g, int y, int col, int width, int height);
void screen_box_invert(Game& g, int y, int col, int width, int height);
void clear_message_box(Game& g);
void text_mode(Game& g);

}  // namespace vex
