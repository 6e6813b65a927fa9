// State of the start-up and main loop.
#pragma once

#include <cstdint>

namespace vex {

struct ShellState {
  // The layout identity of the state (kStateLayoutId), set for every new game; a saved game
  // carries the identity of the layout it was saved with.
  uint32_t layout_id = 0;
  uint8_t menu_active = 0;       // 1 while a shell screen is shown, 0 during flight
  uint8_t crash_reason = 0;      // 0 in flight; 1..10 once the mission has ended
  uint8_t mission_complete = 0;  // 1 once the objective has been met
};

}  // namespace vex
