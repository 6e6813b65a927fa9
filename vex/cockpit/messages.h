// Warning messages in the message window.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

// The messages in priority order for ties; each has a frame-count timer (0 = not wanted).
enum MessageId : uint8_t {
  kMsgMiss, kMsgSelectGs, kMsgBlock, kMsgFoftrakWeak, kMsgChaff, kMsgFlares, kMsgTooSlow, kMsgTooFast,
  kMsgEnemyRadar, kMsgMissileAlert, kMsgCollision, kMsgOverGs, kMsgTargetAquired, kMsgEnemyInSight,
  kMessageCount
};

struct MessageState {
  uint8_t timer[kMessageCount] = {};
};

void messages_reset(Game& g);
void check_area(Game& g);
void update_messages(Game& g);

}  // namespace vex
