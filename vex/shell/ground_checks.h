// Ground contact, crash reasons, mission end and the debriefing.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

struct MissionEndState {
  uint16_t buffet_request = 0;  // 0 or 0xFFFF: the airframe buffets; the view shakes while set
};

void ground_checks(Game& g);
void show_debriefing(Game& g);
// Start values of a new game: destroyed aircraft, SAM sites and tanks 0.
void mission_end_start_values(Game& g);

}  // namespace vex
