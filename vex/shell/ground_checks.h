// Ground contact, crash reasons, mission end and the debriefing.
#pragma once

#include <cstdint>

#include "vex/shell/ground_checks_state.h"

namespace vex {

struct Game;

// The debriefing's text of a crash reason and the byte column it is written at.
struct CrashText {
  const char* text;
  uint8_t column;
};
// Text of reason 1..10; any other code gives an empty text.
CrashText crash_text(uint8_t reason);

// Once per frame after the frame is shown: stall, overspeed, ground contact; then the
// throttle is held at 0 while the tanks are empty.
void ground_checks(Game& g);
// The refuelling of one frame on a landing site: up to ten steps of 2 units. The tanks fill
// by 20 a frame and the throttle is held at 0 until they are full.
void refuel(Game& g);
// The debriefing screen after a crash or ejection.
void show_debriefing(Game& g);
// Geo points of the debriefing and the score: where the flight ended, 0 on boggy ground.
uint16_t geo_points(const Game& g);
// Start values of a new game: destroyed aircraft, SAM sites and tanks 0.
void mission_end_start_values(Game& g);

}  // namespace vex
