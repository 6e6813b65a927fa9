// State of the warning messages: one timer per message.
#pragma once

#include <cstdint>

namespace vex {

// The messages in priority order for ties; each has a frame-count timer (0 = not wanted).
enum MessageId : uint8_t {
  kMsgMiss,           // 15: a weapon missed
  kMsgSelectGs,       // 15: key 8
  kMsgBlock,          // 15: the panel map was cleared; followed by the block's two letters
  kMsgFoftrakWeak,    // 2 every frame outside the FOFTRAK area (the boggy-ground flag)
  kMsgChaff,          // 15: chaff released; followed by the chaff stock digit
  kMsgFlares,         // 15: a flare released; followed by the flare stock digit
  kMsgTooSlow,        // 10 every frame while stalled
  kMsgTooFast,        // 10 every frame while too fast
  kMsgEnemyRadar,     // 15: a SAM radar has locked on
  kMsgMissileAlert,   // 20: the enemy missile is tracking the aircraft
  kMsgCollision,      // 15: terrain ahead (two lines)
  kMsgOverGs,         // 15: steering to a ground site
  kMsgTargetAquired,  // 35: missile lock gained
  kMsgEnemyInSight,   // 15: an enemy in the sight; 0 when none is
  kMessageCount
};

// What the window last showed: a message, the blank, or nothing yet (so the first update
// draws).
constexpr uint8_t kShownBlank = kMessageCount;
constexpr uint8_t kShownNone = 0xFF;

struct MessageState {
  uint8_t timer[kMessageCount] = {};
  uint8_t shown_message = kShownNone;
};

}  // namespace vex
