// Instrument panel: the left display, lamps and the page switch.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

struct PanelState {};

void update_panel(Game& g);
void draw_fuel_bar(Game& g);
void save_left_display(Game& g);

}  // namespace vex
