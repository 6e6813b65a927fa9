// Pictures and the object sprite queue.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

struct SpriteWork {};

void draw_sprite_queue(Game& g);

}  // namespace vex
