// Key 1 in a test: one press and release, read by the control mapping.
#pragma once

#include "vex/flight/controls.h"
#include "vex/game.h"

namespace vex {

inline void press_1(Game& g) {
  g.s.keyboard.key_state[kKey1] = 0xFF;
  map_controls(g);
  g.s.keyboard.key_state[kKey1] = 0;
  map_controls(g);  // the latch opens again
}

}  // namespace vex
