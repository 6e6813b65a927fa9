#include "vex/cockpit/messages.h"

#include "vex/shell/game.h"

namespace vex {

void messages_reset(Game& /*g*/) {}
void check_area(Game& /*g*/) {}
void update_messages(Game& /*g*/) {}

}  // namespace vex
