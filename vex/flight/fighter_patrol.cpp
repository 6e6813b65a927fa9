// Patrol: the fighter flies along the map axes to the player's block and circles there.
//
// The square parts of the fighter's and the player's positions are compared by their low
// bytes only, as unsigned 8-bit values; the fighter aims at one of the two squares of the
// player's block depending on which half of its own square it is in.
#include "vex/flight/fighter_steps.h"
#include "vex/flight/fighters.h"
#include "vex/game.h"
#include "vex/world/objects.h"

namespace vex {

namespace {

constexpr uint8_t kNorth = 0, kEast = 64, kSouth = 128, kWest = 192;
constexpr uint8_t kPatrolSpeed = 180;
constexpr uint8_t kStationSpeed = 70;
constexpr int8_t kStationTurn = 2;

uint8_t low_byte(uint16_t v) { return static_cast<uint8_t>(v); }

// The target heading, or -1 when the fighter is where it wants to be.
int patrol_heading(uint16_t sx, uint16_t sz, uint16_t lx, uint16_t lz, uint16_t px, uint16_t pz) {
  const uint8_t X = low_byte(sx), Z = low_byte(sz), PZ = low_byte(pz);
  const bool north_half = lz >= 0x7FFF;
  // In the north half the fighter aims one square further east.
  const uint8_t PX = low_byte(static_cast<uint16_t>((px & 0xFFFE) + (north_half ? 1 : 0)));
  if (X > PX) return kWest;
  if (X < PX) return kEast;
  if (Z > PZ) return kSouth;
  if (Z < PZ) return kNorth;
  if (north_half) {
    if (lx < 0x3E80) return kEast;
    if (lx >= 0x4268) return kWest;
    if (lz >= 0x831F) return kSouth;
  } else {
    if (lx >= 0xC37F) return kWest;
    if (lx < 0xBD97) return kEast;
    if (lz < 0x7E0B) return kNorth;
  }
  return -1;
}

}  // namespace

void fighter_patrol(Game& g, int f) {
  FighterRecord& r = g.s.world.fighter_records[f];
  uint8_t& on_station = g.s.fighters.on_station[f];
  const WorldObject& o = g.s.world.objects[fighter_slot(f)];
  uint16_t sx = square_part(o.x);
  uint16_t sz = square_part(o.z);
  const uint16_t px = square_part(g.s.aircraft.pos_x);
  const uint16_t pz = square_part(g.s.aircraft.pos_z);
  if (!on_station) {
    if (static_cast<int16_t>(sx) < 0) ++sx;
    if (static_cast<int16_t>(sz) < 0) ++sz;
    const int h = patrol_heading(sx, sz, local_part(o.x), local_part(o.z), px, pz);
    if (h >= 0) {
      on_station = 0;
      r.speed = kPatrolSpeed;
      r.climb = 0;
      r.accel = 0;
      r.turn = 0;
      r.heading = static_cast<uint8_t>(h);
      return;
    }
  }
  // Arrival: in the player's block, circle.
  if (low_byte(sx & 0xFFFE) == low_byte(px & 0xFFFE) && low_byte(sz) == low_byte(pz)) {
    on_station = 1;
    r.speed = kStationSpeed;
    r.climb = 0;
    r.accel = 0;
    r.turn = kStationTurn;
  } else {
    on_station = 0;
  }
}

}  // namespace vex
