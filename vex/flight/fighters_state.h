// State of the enemy fighters: their records (kept in the world state block) and stocks.
#pragma once

#include <cstdint>

namespace vex {

constexpr int kFighters = 3;

// One enemy fighter (fighter 0 flies object slot 17, fighter 1 slot 16, fighter 2 slot 15).
// The three records live in the world state block.
struct FighterRecord {
  uint8_t mode;  // 0 not projected, 1 in front of the player, 0xFF behind
  uint8_t speed;
  uint8_t heading;  // 256 per turn, 0 north, clockwise
  int8_t climb;
  int8_t accel;
  int8_t turn;
};

struct FighterState {
  uint8_t fighter_missiles[kFighters];  // refilled to 2 on every block change
  uint16_t world_seed;                  // the combat world's random generator
};

}  // namespace vex
