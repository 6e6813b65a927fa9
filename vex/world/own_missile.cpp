// The player's air-to-air missile: placed beside the jet as it leaves the rail, it steers on
// the locked fighter for 254 frames and destroys it when it comes close enough.
#include "vex/game.h"
#include "vex/shell/score.h"
#include "vex/world/enemy.h"
#include "vex/world/weapons.h"
#include "vex/world/weapons_steps.h"

namespace vex {

namespace {
constexpr uint16_t kExplosionFrames = 16;
}  // namespace

void own_missile_step(Game& g) {
  GameState& s = g.s;
  WeaponState& w = s.weapons;
  if (w.missile_flight == 0) return;
  WorldObject& m = s.world.objects[kSlotOwnMissile];
  const OwnAircraft& a = s.aircraft;
  if (w.missile_flight == kMissileLaunched) {
    m.x = a.speed_x_negative ? a.pos_x - a.speed_x : a.pos_x + a.speed_x;
    m.z = a.speed_z_negative ? a.pos_z - a.speed_z : a.pos_z + a.speed_z;
    m.obj_altitude = a.altitude;
  }
  if (--w.missile_flight == 1) return;  // it coasts for one frame
  const bool slow = s.timer.slow_machine != 0;
  const uint16_t step = slow ? 3600 : 1800;
  const uint16_t dead_band = slow ? 3610 : 1805;
  const uint16_t vertical = slow ? 600 : 300;
  const int32_t radius = slow ? 4000 : 2000;
  const int slot = w.missile_target < kObjectSlots ? w.missile_target : kSlotFighterFirst;
  WorldObject& target = s.world.objects[slot];
  m.x = steer_axis(m.x, target.x, step, dead_band);
  m.z = steer_axis(m.z, target.z, step, dead_band);
  m.obj_altitude = steer_altitude(m.obj_altitude, target.obj_altitude, vertical);
  if (!within(m, target.x, target.z, target.obj_altitude, radius, vertical)) return;
  place_explosion(g, target, kExplosionFrames);
  target.state = 0;
  ++s.mission_end.kills_aircraft;
  w.missile_flight = 0;
  respawn_fighter(g, slot);
  show_score(g);  // a call up into the shell: the kill is scored and the objective tested
}

}  // namespace vex
