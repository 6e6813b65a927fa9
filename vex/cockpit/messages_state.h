// State of the warning messages: one timer per message.
#pragma once

#include <cstdint>

namespace vex {

// The messages in priority order for ties; each has a frame-count timer (0 = not wanted).
enum MessageId : uint8_t {
  kMsgMiss,
  kMsgSelectGs,
  kMsgBlock,
  kMsgFoftrakWeak,
  kMsgChaff,
  kMsgFlares,
  kMsgTooSlow,
  kMsgTooFast,
  kMsgEnemyRadar,
  kMsgMissileAlert,
  kMsgCollision,
  kMsgOverGs,
  kMsgTargetAquired,
  kMsgEnemyInSight,
  kMessageCount
};

struct MessageState {
  uint8_t timer[kMessageCount] = {};
};

}  // namespace vex
