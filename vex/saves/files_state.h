// State of the saved-game dialogs.
#pragma once

#include <cstdint>

namespace vex {

struct SaveState {};

}  // namespace vex
