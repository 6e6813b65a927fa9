// Warning messages in the message window.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

struct MessageState {
  uint8_t collision_timer;  // "   COLLISION" / "   PREDICTED", frames (set by the terrain)
};

void messages_reset(Game& g);
void check_area(Game& g);
void update_messages(Game& g);

}  // namespace vex
