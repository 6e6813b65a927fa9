// Warning messages in the message window.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

struct MessageState {};

void messages_reset(Game& g);
void check_area(Game& g);
void update_messages(Game& g);

}  // namespace vex
