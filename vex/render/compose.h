// View frame composition.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

void render_view(Game& g);

}  // namespace vex
