#include "vex/platform/display.h"

#include "vex/shell/game.h"

namespace vex {

// Not built yet: the adapter, palettes and presentation.
void display_detect(Game& /*g*/) {}
void display_init(Game& /*g*/) {}
void set_menu_palette(Game& /*g*/) {}
void set_flight_palette(Game& /*g*/) {}
void present_view(Game& /*g*/) {}
void advance_shake(Game& /*g*/) {}
void fill_view_buffer(Game& /*g*/, uint8_t /*colour*/) {}
void show_cockpit_picture(Game& /*g*/) {}
void show_menu_picture(Game& /*g*/) {}
void show_mission_complete_picture(Game& /*g*/) {}
void screen_box_swap12(Game& /*g*/, int, int, int, int) {}
void screen_box_invert(Game& /*g*/, int, int, int, int) {}
void clear_message_box(Game& /*g*/) {}
void text_mode(Game& /*g*/) {}

}  // namespace vex
