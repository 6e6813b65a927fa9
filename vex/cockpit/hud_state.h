// State of the head-up display.
#pragma once

#include <cstdint>

namespace vex {

// The display keeps nothing from frame to frame.
struct HudState {};

}  // namespace vex
