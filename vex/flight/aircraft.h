// The player's jet: the per-frame flight step, the fuel burn and the flight law's limits.
#pragma once

#include <cstdint>

#include "vex/flight/aircraft_state.h"

namespace vex {

struct Game;

// Pitch-rate limits, one row per sign of the elevator (row 0 for elevator >= 0): [0] black-out
// at or above, [1] nose-up limit, [3] red-out at or below. [2], [4] and [5] are not used.
inline constexpr int8_t PitchRateLimits[2][6] = {
    {16, 12, 4, -4, -12, -16},
    {32, 24, 8, -8, -24, -32},
};

// Flight state at every mission start (after the shell has cleared the record): standing on
// the ground, controls centred, attitude and speed zero.
void reset_flight(Game& g);
// One frame of flight dynamics; rebuilds the view matrix.
void step_flight(Game& g);
// One frame of fuel use (from the instrument panel update).
void burn_fuel(Game& g);

}  // namespace vex
