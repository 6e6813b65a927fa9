// State of the score and the greatest-aces table.
#pragma once

#include <cstdint>

namespace vex {

struct ScoreState {};

}  // namespace vex
