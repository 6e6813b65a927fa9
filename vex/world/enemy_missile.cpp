// The enemy missile: it flies at the aircraft until it hits, runs out of life, is decoyed by
// the right countermeasure or shaken off by rolling, or the aircraft passes through the band
// between the low and the high world.
#include "vex/game.h"
#include "vex/world/weapons.h"
#include "vex/world/weapons_steps.h"

namespace vex {

namespace {

constexpr uint16_t kBandLow = 10000, kBandHigh = 11000;
constexpr uint8_t kMissileAlertFrames = 20;
constexpr uint8_t kJinksToBreak = 8;
constexpr int32_t kArrivalRadius = 650;
constexpr int32_t kArrivalVertical = 120;
constexpr uint16_t kSamDelayAfterMissile = 250;

bool key_down(const Game& g, uint8_t key) { return g.s.keyboard.key_state[key] != 0; }

// The flight ends without a hit: the SAM sites start their count again from 250.
void end_flight(Game& g) {
  WeaponState& w = g.s.weapons;
  w.jink_count = 0;
  w.track_lost = 0;
  w.enemy_missile_life = 0;
  g.s.messages.timer[kMsgMissileAlert] = 0;
  g.s.enemy.sam_lock_delay = kSamDelayAfterMissile;
  g.s.enemy.sam_launch_delay = kSamDelayAfterMissile;
}

}  // namespace

void enemy_missile_step(Game& g) {
  GameState& s = g.s;
  WeaponState& w = s.weapons;
  const OwnAircraft& a = s.aircraft;
  if (w.enemy_missile_life == 0 || --w.enemy_missile_life == 0) return end_flight(g);
  if ((w.enemy_guidance == kGuidanceHeat && w.flares_out == 1) ||
      (w.enemy_guidance == kGuidanceRadar && w.chaff_out == 1)) {
    s.messages.timer[kMsgMissileAlert] = 0;
    w.track_lost = 1;
  }
  if (a.altitude >= kBandLow && a.altitude < kBandHigh) return end_flight(g);
  if (w.track_lost == 0) {
    s.messages.timer[kMsgMissileAlert] = kMissileAlertFrames;
    w.aim_x = a.pos_x;
    w.aim_z = a.pos_z;
    w.aim_altitude = a.altitude;
  }
  // Rolling one way and then the other, eight times over, throws the missile off.
  const bool even = (w.jink_count & 1) == 0;
  if (w.jink_count < kJinksToBreak && key_down(g, even ? kKeyZ : kKeyX)) ++w.jink_count;
  if (w.jink_count == kJinksToBreak) w.track_lost = 1;

  const bool slow = s.timer.slow_machine != 0;
  const uint16_t step = slow ? 1200 : 600;
  const uint16_t vertical = slow ? 200 : 100;
  WorldObject& m = s.world.objects[kSlotEnemyMissile];
  m.x = steer_axis(m.x, w.aim_x, step, step);
  m.z = steer_axis(m.z, w.aim_z, step, step);
  m.obj_altitude = steer_altitude(m.obj_altitude, w.aim_altitude, vertical);
  if (!within(m, w.aim_x, w.aim_z, w.aim_altitude, kArrivalRadius, kArrivalVertical)) return;
  if (w.track_lost == 1) return end_flight(g);  // at the point where it lost the aircraft
  w.enemy_missile_life = 0;
  w.track_lost = 0;
  s.shell.crash_reason = kCrashEnemyFire;
}

}  // namespace vex
