// Score and the greatest-aces table.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

struct ScoreState {};

void score_pause(Game& g);
void show_aces(Game& g);

}  // namespace vex
