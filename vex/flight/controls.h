// Control mapping: keys to controls, toggles and weapon requests.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

struct ControlState {
  uint8_t stores_changed = 0;  // 1 when a weapon was released: the stores page redraws
};

void map_controls(Game& g);
void reset_weapon_modes(Game& g);
// Clears the press-edge flags, weapon and countermeasure requests and their latches, and sets
// the ground-site selector to 10 (no selection pending). Part of controls_reset.
void controls_clear_latches(Game& g);
// Start values of a new game: ground-site selector 10.
void controls_start_values(Game& g);

}  // namespace vex
