// The fighters near the player: random manoeuvres in front, pursuit and stalking from
// behind, and the missile launch check they share.
#include "vex/flight/fighter_steps.h"
#include "vex/flight/fighters.h"
#include "vex/game.h"
#include "vex/world/weapons.h"

namespace vex {

namespace {

constexpr uint16_t kHighAltitude = 20064;  // manoeuvres doubled, speed cap raised
constexpr uint8_t kHighSpeedCap = 150;
constexpr uint16_t kLaunchTimer = 300;
constexpr uint16_t kNoMissilesTimer = 2000;
constexpr uint32_t kStalkDistance = 0x3200;  // 12,800 fine units behind the player
constexpr int8_t kPursuitClimb = 32;
constexpr int8_t kPursuitAccel = 2;
constexpr int8_t kPursuitTurn = -3;

bool nozzles_down(const Game& g) { return g.s.aircraft.nozzle_angle != 0; }

// The fighter's heading becomes the player's when it is a quarter turn or more off it.
void heading_match(Game& g, FighterRecord& r) {
  const uint8_t h = heading_hi(g.s.aircraft);
  const uint8_t f = r.heading;
  const uint8_t h_minus = static_cast<uint8_t>(h - 64);
  const uint8_t h_plus = static_cast<uint8_t>(h + 64);
  if ((h >= f && h_minus >= f) || (h < f && h_plus < f)) r.heading = h;
}

// Puts the fighter 12,800 fine units behind the player, on its line, at its altitude.
void place_behind(Game& g, int f) {
  const OwnAircraft& a = g.s.aircraft;
  WorldObject& o = g.s.world.objects[fighter_slot(f)];
  o.obj_altitude = a.altitude;
  o.x = a.pos_x;
  o.z = a.pos_z;
  switch (static_cast<uint16_t>(a.heading + 0x2000) >> 14) {
    case 0:  // north: the fighter sits south of the player
      o.z = a.pos_z - kStalkDistance;
      break;
    case 1:
      o.x = a.pos_x - kStalkDistance;
      break;
    case 2:
      o.z = a.pos_z + kStalkDistance;
      break;
    default:
      o.x = a.pos_x + kStalkDistance;
      break;
  }
}

}  // namespace

void fighter_manoeuvre(Game& g, int f) {
  FighterState& fs = g.s.fighters;
  FighterRecord& r = g.s.world.fighter_records[f];
  const uint8_t n = ++fs.manoeuvre_clock;
  int8_t* field = nullptr;
  if ((n & 63) == 0) {
    field = &r.climb;
  } else if ((n & 31) == 0) {
    field = &r.accel;
  } else if ((n & 15) == 0) {
    field = &r.turn;
  }
  if (field) {
    int v = 1 - world_random(g, 0, 3);
    if (g.s.aircraft.altitude >= kHighAltitude) {
      v *= 2;
      fs.fighter_speed_cap = kHighSpeedCap;
    }
    *field = static_cast<int8_t>(v);
  }
  heading_match(g, r);
}

bool fighter_pursue(Game& g, int f) {
  FighterState& fs = g.s.fighters;
  FighterRecord& r = g.s.world.fighter_records[f];
  if (fs.stalking[f]) {
    if (!nozzles_down(g)) {
      place_behind(g, f);
      fighter_launch_check(g, f);
      fighter_launch_check(g, f);
      return false;
    }
    fs.stalking[f] = 0;
  }
  const uint8_t h = heading_hi(g.s.aircraft);
  const uint8_t d = static_cast<uint8_t>(r.heading - h);
  if (d == 0) {
    // On the player's heading deep enough in enemy land (deeper for an easier pilot).
    const int depth = g.s.world_work.current_block_col + g.s.world_work.current_block_row;
    if (depth > 3 - static_cast<int>(g.s.menu.skill_level)) fs.stalking[f] = 1;
  } else if (d <= 223) {
    r.heading = h;
  } else {
    r.turn = kPursuitTurn;  // up to 32 steps anticlockwise of the player: keep turning
  }
  const WorldObject& o = g.s.world.objects[fighter_slot(f)];
  r.climb = (o.obj_altitude >> 8) >= (g.s.aircraft.altitude >> 8) ? -kPursuitClimb : kPursuitClimb;
  r.accel = kPursuitAccel;
  fighter_launch_check(g, f);
  return true;
}

void fighter_launch_check(Game& g, int f) {
  GameState& s = g.s;
  if (s.menu.sim_option[kSimPractice]) return;
  FighterState& fs = s.fighters;
  WeaponState& w = s.weapons;
  if (w.enemy_missile_life != 0) {
    fs.fighter_launch_timer = kLaunchTimer;
    enemy_missile_step(g);
    return;
  }
  if (--fs.fighter_launch_timer != 0) return;
  if (fs.fighter_missiles[f] == 0) {
    fs.fighter_launch_timer = kNoMissilesTimer;
    return;
  }
  --fs.fighter_missiles[f];
  // The missile keeps the altitude at which the last one ended.
  WorldObject& m = s.world.objects[kSlotEnemyMissile];
  const WorldObject& o = s.world.objects[fighter_slot(f)];
  w.enemy_missile_life = kEnemyMissileLaunchLife;
  m.x = o.x;
  m.z = o.z;
  w.enemy_guidance = static_cast<uint8_t>(world_random(g, 0, 2));
  fs.fighter_launch_timer = kLaunchTimer;
  enemy_missile_step(g);
}

}  // namespace vex
