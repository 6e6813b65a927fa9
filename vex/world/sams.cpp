// The SAM sites: below 10,000 units a site that sees the aircraft in its box counts down the
// shared lock-on and launch delays, and the site that ends the count launches the enemy
// missile.
#include "vex/game.h"
#include "vex/world/enemy.h"
#include "vex/world/weapons.h"

namespace vex {

namespace {

constexpr uint16_t kSamCeiling = 10000;
constexpr uint16_t kSamFloor = 2000;
constexpr uint8_t kEnemyRadarFrames = 15;
constexpr int kSlotSamEnd = kSlotSamFirst + kSamSites;

// The site sees the aircraft: projected, and within three times the altitude ahead (or
// behind) and to the side.
bool site_tracks(const Game& g, int slot) {
  const uint16_t alt = g.s.aircraft.altitude;
  if (alt < kSamFloor || alt >= kSamCeiling) return false;
  const ViewPoint& vp = g.s.world_work.camera[slot];
  if (vp.forward.sign == kNotProjectedSign) return false;
  const uint32_t box = 3u * alt;
  return vp.forward.mag <= box && vp.lateral.mag <= box;
}

}  // namespace

void sam_step(Game& g) {
  GameState& s = g.s;
  if (s.menu.sim_option[kSimPractice] || s.aircraft.altitude >= kSamCeiling) return;
  WeaponState& w = s.weapons;
  if (w.enemy_missile_life != 0) {
    w.enemy_guidance = kGuidanceRadar;
    enemy_missile_step(g);
    return;
  }
  EnemyState& e = s.enemy;
  for (int slot = kSlotSamFirst; slot < kSlotSamEnd; ++slot) {
    if (!site_tracks(g, slot)) continue;
    if (--e.sam_lock_delay != 0) continue;
    s.messages.timer[kMsgEnemyRadar] = kEnemyRadarFrames;
    if (--e.sam_launch_delay != 0) {
      e.sam_lock_delay = 1;  // from now on every tracking site-frame counts
      continue;
    }
    // The missile keeps the altitude at which the last one ended.
    WorldObject& m = s.world.objects[kSlotEnemyMissile];
    m.x = s.world.objects[slot].x;
    m.z = s.world.objects[slot].z;
    w.enemy_missile_life = kEnemyMissileLaunchLife;
    w.enemy_guidance = kGuidanceRadar;
    enemy_missile_step(g);
    return;
  }
}

}  // namespace vex
