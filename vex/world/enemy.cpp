#include "vex/world/enemy.h"
#include "vex/game.h"

namespace vex {

namespace {
constexpr uint32_t kSquare = 65536;
constexpr uint16_t kRespawnHitPoints = 3;
constexpr uint16_t kSamDelayAfterMiss = 250;
constexpr uint16_t kSamDelayStart = 100;
}  // namespace

void respawn_fighter(Game& g, int slot) {
  if (slot < kSlotFighterFirst || slot >= kSlotFighterFirst + kFighters) return;
  WorldObject& o = g.s.world.objects[slot];
  o.x += kRespawnHitPoints * kSquare;
  o.z += kRespawnHitPoints * kSquare;
  o.state = kRespawnHitPoints;
}

void threat_reset(Game& g) {
  WeaponState& w = g.s.weapons;
  w.enemy_missile_life = 0;
  w.track_lost = 0;
  w.jink_count = 0;
  w.aim_x = 0;
  w.aim_z = 0;
  w.aim_altitude = 0;
  w.chaff_out = 0;
  w.flares_out = 0;
  w.enemy_guidance = kGuidanceHeat;
  g.s.messages.timer[kMsgEnemyRadar] = 0;
  g.s.messages.timer[kMsgMissileAlert] = 0;
  EnemyState& e = g.s.enemy;
  e.sam_lock_delay = kSamDelayAfterMiss;
  e.sam_launch_delay = kSamDelayAfterMiss;
}

void enemy_start_values(Game& g) {
  g.s.enemy.sam_lock_delay = kSamDelayStart;
  g.s.enemy.sam_launch_delay = kSamDelayStart;
}

}  // namespace vex
