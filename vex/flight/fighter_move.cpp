// The fighter's move: speed towards the cap, altitude held between 10,319 and 30,720, the
// turn, and a step along the heading from a small table of velocities per speed band.
#include "vex/flight/fighter_steps.h"
#include "vex/flight/fighters.h"
#include "vex/game.h"

namespace vex {

namespace {

struct Step {
  uint8_t a;  // across the quadrant's starting direction
  uint8_t b;  // along it
};

constexpr int kBands = 8;
// Band n covers speeds 32 n .. 32 n + 31; the fighters fly 70..180, bands 2 to 5. Bands 0 and
// 7 are never reached and repeat their neighbours.
constexpr Step kFighterSteps[kBands][16] = {
    {{0, 5},
     {3, 4},
     {3, 4},
     {3, 4},
     {4, 3},
     {4, 3},
     {4, 3},
     {5, 2},
     {5, 2},
     {5, 2},
     {5, 1},
     {5, 1},
     {5, 1},
     {5, 0},
     {5, 0},
     {5, 0}},
    {{0, 5},
     {3, 4},
     {3, 4},
     {3, 4},
     {4, 3},
     {4, 3},
     {4, 3},
     {5, 2},
     {5, 2},
     {5, 2},
     {5, 1},
     {5, 1},
     {5, 1},
     {5, 0},
     {5, 0},
     {5, 0}},
    {{0, 7},
     {4, 6},
     {4, 6},
     {5, 5},
     {5, 5},
     {6, 4},
     {6, 4},
     {6, 3},
     {6, 3},
     {7, 2},
     {7, 2},
     {7, 1},
     {7, 1},
     {7, 0},
     {7, 0},
     {7, 0}},
    {{0, 9},
     {4, 8},
     {6, 7},
     {6, 7},
     {7, 6},
     {7, 6},
     {7, 5},
     {8, 4},
     {8, 4},
     {8, 3},
     {8, 3},
     {9, 2},
     {9, 1},
     {9, 1},
     {9, 0},
     {9, 0}},
    {{0, 11},
     {5, 10},
     {6, 9},
     {8, 8},
     {8, 8},
     {8, 7},
     {9, 6},
     {10, 5},
     {10, 5},
     {10, 4},
     {11, 3},
     {11, 2},
     {11, 2},
     {11, 1},
     {11, 0},
     {11, 0}},
    {{0, 13},
     {5, 12},
     {7, 11},
     {8, 10},
     {9, 9},
     {10, 8},
     {11, 7},
     {12, 6},
     {12, 6},
     {12, 5},
     {12, 4},
     {13, 3},
     {13, 2},
     {13, 1},
     {13, 0},
     {13, 0}},
    {{0, 15},
     {5, 14},
     {7, 13},
     {9, 12},
     {10, 11},
     {11, 10},
     {12, 9},
     {13, 8},
     {13, 7},
     {14, 6},
     {14, 5},
     {14, 4},
     {15, 3},
     {15, 2},
     {15, 1},
     {15, 0}},
    {{0, 15},
     {5, 14},
     {7, 13},
     {9, 12},
     {10, 11},
     {11, 10},
     {12, 9},
     {13, 8},
     {13, 7},
     {14, 6},
     {14, 5},
     {14, 4},
     {15, 3},
     {15, 2},
     {15, 1},
     {15, 0}},
};

constexpr uint8_t kSlowDownFloor = 80;
constexpr int32_t kCeiling = 30720;
constexpr int32_t kFloorTest = 10320;
constexpr int32_t kFloor = 10319;
constexpr int32_t kStepScale = 48;  // world units per table unit (96 on a slow machine)
constexpr int32_t kClimbScale = 12;

}  // namespace

void fighter_move(Game& g, int f) {
  FighterRecord& r = g.s.world.fighter_records[f];
  WorldObject& o = g.s.world.objects[fighter_slot(f)];
  const uint8_t cap = g.s.fighters.fighter_speed_cap;
  if (r.accel >= 0) {
    r.speed = r.speed < cap ? static_cast<uint8_t>(r.speed + r.accel) : cap;
  } else if (r.speed >= kSlowDownFloor) {
    r.speed = static_cast<uint8_t>(r.speed + r.accel);
  }
  // The altitude with aux as its upper half, held in its band before the climb.
  if (o.aux != 0 || o.obj_altitude >= kCeiling) {
    o.obj_altitude = kCeiling;
    o.aux = 0;
  } else if (o.obj_altitude < kFloorTest) {
    o.obj_altitude = kFloor;
  }
  r.heading = static_cast<uint8_t>(r.heading + r.turn);
  const Step st = kFighterSteps[r.speed >> 5][(r.heading >> 2) & 15];
  int32_t east = 0, north = 0;
  switch (r.heading >> 6) {
    case 0:
      east = st.a, north = st.b;
      break;
    case 1:
      east = st.b, north = -st.a;
      break;
    case 2:
      east = -st.a, north = -st.b;
      break;
    default:
      east = -st.b, north = st.a;
      break;
  }
  const int32_t scale = g.s.timer.slow_machine ? 2 * kStepScale : kStepScale;
  o.x += static_cast<uint32_t>(east * scale);
  o.z += static_cast<uint32_t>(north * scale);
  const uint32_t alt = ((static_cast<uint32_t>(o.aux) << 16) | o.obj_altitude) +
                       static_cast<uint32_t>(r.climb * kClimbScale);
  o.obj_altitude = static_cast<uint16_t>(alt);
  o.aux = static_cast<uint16_t>(alt >> 16);
}

}  // namespace vex
