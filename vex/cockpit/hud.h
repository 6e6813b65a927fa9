// The head-up display drawn into the view.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

struct HudState {};

void draw_hud(Game& g);

}  // namespace vex
