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
  int8_t climb;     // altitude change per move, in steps of 12 units
  int8_t accel;     // speed change per move
  int8_t turn;      // heading change per move
};

constexpr uint8_t kModeUnseen = 0;
constexpr uint8_t kModeInFront = 1;
constexpr uint8_t kModeBehind = 0xFF;

struct FighterState {
  uint8_t fighter_missiles[kFighters];  // 2 each, refilled on every block change
  uint8_t stalking[kFighters];          // sits on the player's heading deep in enemy land
  uint8_t on_station[kFighters];        // reached the player's block and circles there
  uint8_t manoeuvre_clock;              // advanced by every random manoeuvre
  uint8_t fighter_speed_cap;            // 100, or 150 for the rest of a frame (see below)
  uint16_t fighter_launch_timer;        // frames until the next missile launch check
  uint16_t world_seed;                  // the combat world's random generator
};

// The object slot fighter f flies.
constexpr int fighter_slot(int f) { return 17 - f; }

}  // namespace vex
