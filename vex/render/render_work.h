// Work areas of the view renderer outside the state block (run pool, crossing table, horizon).
#pragma once

#include <cstdint>

namespace vex {

struct Game;

struct RenderWork {};


}  // namespace vex
