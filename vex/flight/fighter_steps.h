// The steps of one fighter's decision, shared by the files of the fighters.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

// Flies along the map axes to the player's block and circles there.
void fighter_patrol(Game& g, int f);
// A fighter in front: a random change of climb, speed or turn, then the heading match.
void fighter_manoeuvre(Game& g, int f);
// A fighter behind: pursuit (or stalking). Returns true when the fighter still moves.
bool fighter_pursue(Game& g, int f);
// The launch check shared by the three fighters.
void fighter_launch_check(Game& g, int f);
// The move: speed, altitude limits, turn, and the step along its heading.
void fighter_move(Game& g, int f);

}  // namespace vex
