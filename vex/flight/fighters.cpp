/*
 * Fighters are first sorted by the last camera results, then each in turn patrols, manoeuvres or
 * pursues. Most choices end in a move. Speed cap, launch timer and random seed are shared, so one
 * fighter's step affects the next.
 */
#include "vex/flight/fighters.h"

#include "vex/flight/fighter_steps.h"
#include "vex/game.h"

namespace vex {

namespace {

constexpr uint16_t kPatrolCeiling = 10000;  // the player below this: every fighter patrols
constexpr uint8_t kSpeedCap = 100;
constexpr uint16_t kLaunchTimer = 300;
constexpr uint16_t kLaunchTimerAtStart = 286;

// Where the last render found the fighter: not projected, in front or behind.
uint8_t mode_from_camera(const Game& g, int f) {
  const ViewPoint& vp = g.s.world_work.camera[fighter_slot(f)];
  if (vp.forward.sign == kNotProjectedSign) return kModeUnseen;
  return vp.forward.sign == 0 ? kModeInFront : kModeBehind;
}

}  // namespace

// Rotates the sum right by three, then scales it to the range: seed 0 gives x = 4681, so 0 to 5000
// yields 357.
uint16_t world_random(Game& g, uint16_t lo, uint16_t hi) {
  uint16_t x = static_cast<uint16_t>(g.s.fighters.world_seed + 0x9248);
  x = static_cast<uint16_t>((x >> 3) | (x << 13));
  g.s.fighters.world_seed = x;
  return static_cast<uint16_t>(lo + ((static_cast<uint32_t>(hi - lo) * x) >> 16));
}

void reset_fighters(Game& g) {
  FighterState& fs = g.s.fighters;
  for (int f = 0; f < kFighters; ++f) {
    fs.stalking[f] = 0;
    fs.on_station[f] = 0;
    fs.fighter_missiles[f] = 2;
  }
  fs.manoeuvre_clock = 0;
  fs.world_seed = 0;
  fs.fighter_launch_timer = kLaunchTimer;
  fs.fighter_speed_cap = kSpeedCap;
}

void fighters_start_values(Game& g) { g.s.fighters.fighter_launch_timer = kLaunchTimerAtStart; }

void fly_fighters(Game& g) {
  FighterRecord* rec = g.s.world.fighter_records;
  for (int f = 0; f < kFighters; ++f) rec[f].mode = mode_from_camera(g, f);
  // Drops a cap of 150 left by a high manoeuvre in the previous call.
  g.s.fighters.fighter_speed_cap = kSpeedCap;
  for (int f = 0; f < kFighters; ++f) {
    if (g.s.aircraft.altitude < kPatrolCeiling || rec[f].mode == kModeUnseen) {
      fighter_patrol(g, f);
      fighter_move(g, f);
    } else if (rec[f].mode == kModeInFront) {
      fighter_manoeuvre(g, f);
      fighter_move(g, f);
    } else if (fighter_pursue(g, f)) {
      // Skipped for a stalker, already placed behind the player; a move would shift it off that
      // spot.
      fighter_move(g, f);
    }
  }
}

}  // namespace vex
