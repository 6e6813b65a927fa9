// The head-up display: altitude, heading and pitch readouts and the airspeed and
// vertical-speed pointers, cut in black into the rendered view before it is shown.
#pragma once

#include <array>
#include <cstdint>

#include "vex/cockpit/hud_state.h"

namespace vex {

struct Game;

// Angle i of 256 to a turn in whole degrees (i x 360 / 256, halves rounded up), as its three
// decimal digits, hundreds first.
using DegreeDigits = std::array<uint8_t, 3>;
extern const std::array<DegreeDigits, 256> degree_table;

// Runs every frame as the last step of the panel update, also when the rest is skipped.
void draw_hud(Game& g);

}  // namespace vex
