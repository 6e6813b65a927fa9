#include "vex/flight/ground_fire.h"

#include "vex/flight/fighters.h"
#include "vex/game.h"
#include "vex/render/draw2d.h"
#include "vex/world/objects.h"

namespace vex {

namespace {

constexpr uint16_t kTreeAltitude = 63;     // placed just under the ground level ...
constexpr uint16_t kSceneryAltitude = 64;  // ... and raised onto it by the altitude switch
constexpr uint16_t kShapeTree7 = 7;
constexpr uint16_t kShapeTree8 = 8;
constexpr uint16_t kShapeCloud = 14;
constexpr uint16_t kShapeExplosion = 13;
constexpr uint16_t kFlakFrames = 16;
constexpr uint16_t kFarScenery = 10500;  // from here up scenery is laid out close ahead
constexpr uint16_t kMinDrift = 50;       // a near-standing jet still gets scenery ahead of it
constexpr uint16_t kHoverFireCeiling = 2000;
constexpr uint16_t kHoverFireRange = 5000;
constexpr uint16_t kLowestFire = 564;  // with the nozzles aft, (altitude - 500) x 17
constexpr int kSlotTankEnd = kSlotTankFirst + 12;

// The aircraft's last step on one axis, with its sign.
int32_t signed_speed(uint16_t magnitude, uint8_t negative) {
  return negative ? -static_cast<int32_t>(magnitude) : static_cast<int32_t>(magnitude);
}

// A scatter of -2499..2499 around a point.
int32_t scatter(Game& g) {
  const int32_t r = world_random(g, 0, 5000);
  return r < 2500 ? -r : r - 2500;
}

bool projected(const Game& g, int slot) {
  return g.s.world_work.camera[slot].forward.sign != kNotProjectedSign;
}

bool tank_in_range(const Game& g, int slot) {
  const OwnAircraft& a = g.s.aircraft;
  const ViewPoint& v = g.s.world_work.camera[slot];
  const uint16_t forward = v.forward.mag;
  const uint16_t lateral = v.lateral.mag;
  if (a.nozzle_angle != 0) {
    return a.altitude < kHoverFireCeiling && forward < kHoverFireRange && lateral < kHoverFireRange;
  }
  if (a.altitude < kLowestFire || a.altitude >= kHoverFireCeiling) return false;
  const uint16_t range = static_cast<uint16_t>((a.altitude - 500) * 17);
  return forward < range && lateral < range;
}

// A flak burst: the explosion record just ahead of the aircraft, scattered sideways and, in
// the hover, up or down.
void flak_burst(Game& g) {
  const OwnAircraft& a = g.s.aircraft;
  WorldObject& o = g.s.world.objects[kSlotExplosion];
  const int32_t r = world_random(g, 0, 1500);
  const int32_t e = r <= 750 ? -r : r - 1000;
  const int32_t vx = signed_speed(a.speed_x, a.speed_x_negative);
  const int32_t vz = signed_speed(a.speed_z, a.speed_z_negative);
  o.x = a.pos_x + static_cast<uint32_t>(vx * 4 + e);
  o.z = a.pos_z + static_cast<uint32_t>(vz * 4);
  o.obj_altitude = a.altitude;
  if (a.nozzle_angle != 0) {
    const uint16_t h = world_random(g, 0, 100);
    o.obj_altitude = static_cast<uint16_t>(h >= 50 ? a.altitude + h : a.altitude - h);
  }
  o.shape = kShapeExplosion;
  o.state = kFlakFrames;
}

// The hidden bit of each slot set or cleared; one loop for each, so that a slot costs one
// bit operation (altitude_switch runs every frame).
void hide_slots(Game& g, int first, int end, bool hidden) {
  ObjectTable& t = g.s.world.objects;
  if (hidden) {
    for (int slot = first; slot < end; ++slot) t[slot].state |= kStateHidden;
  } else {
    for (int slot = first; slot < end; ++slot)
      t[slot].state = static_cast<uint16_t>(t[slot].state & ~kStateHidden);
  }
}

}  // namespace

void reset_ground_fire(Game& g) {
  GroundFireState& f = g.s.ground_fire;
  f.damage_level = 0;
  f.scenery_clock = 0;
  f.scenery_slot = 0;
  f.tree_kind = 0;
  f.fire_interval = 10;
  f.incoming_timer = kIncomingPeriod;
  f.shots_to_hit = kShotsPerHit;
  // The launch and incoming-shot sequences run on their own to their end; a mission that
  // ended in the middle of one must not finish it in the next (a missile would leave its
  // rail there with both still aboard).
  f.launch_step = 0;
  f.incoming_step = 0;
  f.incoming_x = kIncomingCentre;
}

void ground_fire_start_values(Game& g) {
  GroundFireState& f = g.s.ground_fire;
  f.damage_level = 0;
  f.fire_interval = kFireInterval;
  f.shots_to_hit = kShotsToFirstHit;
}

void toggle_damage_lamp(Game& g, int n) { swap_colours_rect(g, 191, 484 + 32 * (n - 1), 8, 4); }

void take_hit(Game& g) {
  uint8_t& hits = g.s.ground_fire.damage_level;
  // The mission is already over at the fourth hit: a later one in the same frame (the
  // incoming shot and a tank's shot) has no lamp left to light. The enemy missile takes no
  // hit: it ends the mission itself.
  if (hits >= kFatalHits) return;
  ++hits;
  if (hits == kFatalHits) g.s.shell.crash_reason = kCrashEnemyFire;
  toggle_damage_lamp(g, hits);
}

void scenery_and_ground_fire(Game& g) {
  const uint8_t old = g.s.ground_fire.scenery_clock++;
  if ((old & 1) == 0) return;
  scenery_step(g);
  if (!g.s.menu.sim_option[kSimPractice]) ground_fire_step(g);
}

void scenery_step(Game& g) {
  GroundFireState& f = g.s.ground_fire;
  const OwnAircraft& a = g.s.aircraft;
  const int slot = f.scenery_slot;
  // An object still ahead is left where it is, and the turn waits on it.
  if (projected(g, slot) && g.s.world_work.camera[slot].forward.sign == 0) return;
  f.scenery_slot = static_cast<uint8_t>(slot + 1 >= kSceneryObjects ? 0 : slot + 1);

  // Ahead along the last step (or to the north when the jet hardly moves), with a scatter.
  uint16_t mz = a.speed_z;
  if (a.speed_x < kMinDrift && a.speed_z < kMinDrift) mz = kMinDrift;
  const int32_t vx = signed_speed(a.speed_x, a.speed_x_negative);
  const int32_t vz = signed_speed(mz, a.speed_z_negative);
  const int32_t m = a.altitude < kFarScenery ? 64 : 4;
  WorldObject& o = g.s.world.objects[slot];
  uint32_t x = a.pos_x + static_cast<uint32_t>(vx * m + scatter(g));
  uint32_t z = a.pos_z + static_cast<uint32_t>(vz * m + scatter(g));
  // Keep the scenery out of one stretch of every other square.
  const uint16_t lx = local_part(x);
  const uint16_t lz = local_part(z);
  if ((square_part(x) & 1) == 0 && lx >= 0x6000 && lx <= 0xFFFE && (square_part(z) & 1) == 0 &&
      lz >= 0x4000 && lz <= 0xBFFF)
    z = (z & 0xFFFF0000u) | (0x4000u + (lz & 0xFFFu));
  o.x = x;
  o.z = z;
  if (a.altitude > kHighWorld) {
    o.obj_altitude = static_cast<uint16_t>(a.altitude + world_random(g, 1, 100));
    o.shape = kShapeCloud;
  } else {
    o.obj_altitude = kTreeAltitude;
    o.shape = f.tree_kind ? kShapeTree8 : kShapeTree7;
    f.tree_kind ^= 1;
    o.state = 1;
  }
}

void ground_fire_step(Game& g) {
  GroundFireState& f = g.s.ground_fire;
  for (int slot = kSlotTankFirst; slot < kSlotTankEnd; ++slot) {
    // A destroyed tank is still projected, but it no longer shoots.
    if (!projected(g, slot) || (g.s.world.objects[slot].state & kHitPoints) == 0) continue;
    if (!tank_in_range(g, slot)) continue;
    if (--f.fire_interval != 0) continue;
    f.fire_interval = kFireInterval;
    if (--f.shots_to_hit == 0) {
      take_hit(g);
      f.shots_to_hit = kShotsPerHit;
    } else {
      flak_burst(g);
    }
  }
}

void altitude_switch(Game& g) {
  ObjectTable& t = g.s.world.objects;
  const bool high = g.s.aircraft.altitude >= kHighWorld;
  for (int slot = kSlotSceneryFirst; slot < kSlotSceneryFirst + 8; ++slot) {
    if (high) {
      t[slot].shape = kShapeCloud;
    } else {
      t[slot].shape = slot < 4 ? kShapeTree7 : kShapeTree8;
      t[slot].obj_altitude = kSceneryAltitude;
    }
  }
  // The ground world below the clouds, the fighters above them.
  hide_slots(g, kSlotSamFirst, kSlotTankEnd, high);
  hide_slots(g, kSlotMarkerFirst, kSlotMarkerFirst + 4, high);
  hide_slots(g, kSlotFighterFirst, kSlotFighterFirst + kFighters, !high);
}

}  // namespace vex
