// The world records: the object table, landing sites, the trail and the fighters (the world
// state block), and the combat world beside it (block map, tank groups, projection results).
#pragma once

#include <cstddef>
#include <cstdint>

#include "vex/flight/fighters_state.h"
#include "vex/render/fixmath_state.h"

namespace vex {

constexpr int kObjectSlots = 50;
constexpr int kLandingSites = 4;
constexpr int kTrailPoints = 60;
constexpr int kTankGroups = 4;
constexpr int kSamSites = 7;
constexpr int kSamLayouts = 8;

// Slot roles.
constexpr int kSlotSceneryFirst = 0;  // 0..7
constexpr int kSlotMarkerFirst = 8;   // 8..11, the corner markers of the shown landing site
constexpr int kSlotBase = 12;
constexpr int kSlotEnemyMissile = 13;
constexpr int kSlotOwnMissile = 14;
constexpr int kSlotFighterFirst = 15;  // 15..17 (fighter 0 flies slot 17)
constexpr int kSlotSamFirst = 21;      // 21..27
constexpr int kSlotTankFirst = 28;     // 28..39
constexpr int kSlotExplosion = 40;
constexpr int kSlotTerrainFirst = 43;  // 43..48
constexpr int kSlotMarkerPoint = 49;

// Marks of an object that was not projected this frame.
constexpr int16_t kNotProjected = 30000;
constexpr uint16_t kNotProjectedSign = 30000;

// The FOFTRAK area: block columns 0..15 and rows 0..31.
constexpr int kBlockCols = 16;
constexpr int kBlockRows = 32;
constexpr uint32_t kFoftrakLimit = 2097152;  // x and z below this
constexpr uint32_t kBlockWidth = 131072;
constexpr uint32_t kBlockHeight = 65536;
constexpr uint32_t kSiteHalf = 4032;  // half the side of a landing site's square

constexpr uint16_t kStateHidden = 0x8000;
constexpr uint16_t kHitPoints = 0x7FFF;

// One object, 16 bytes.
struct WorldObject {
  uint32_t x;
  uint32_t z;
  uint16_t obj_altitude;
  uint16_t aux;    // carried along when an explosion is placed on the object
  uint16_t shape;  // what the object is, and its picture set
  uint16_t state;  // bits 0..14 hit points (explosion: frames left), bit 15 hidden
};

struct ObjectTable {
  WorldObject slot[kObjectSlots];
  WorldObject& operator[](int i) { return slot[i]; }
  const WorldObject& operator[](int i) const { return slot[i]; }
};

struct LandingSite {
  uint32_t x;
  uint32_t z;
};

// One position of the panel map's trail: (2 mx, my).
struct TrailPoint {
  uint8_t x2;
  uint8_t y;
};

// Where a tank group's panel-map marker was last drawn.
struct TankGroupDrawn {
  uint32_t last_drawn_x;
  uint32_t last_drawn_z;
};

// The world state block: restored from the copy shipped with the program at every mission
// start, and saved whole with a game. It is 1,035 bytes, so it is packed; its 32-bit fields
// come first and every instance is placed on a 4-byte boundary (kWorldAlign), so that each
// field still lies at its natural alignment.
constexpr int kWorldAlign = 4;
#pragma pack(push, 1)
struct WorldState {
  ObjectTable objects;
  LandingSite landing_sites[kLandingSites];
  TankGroupDrawn tank_drawn[kTankGroups];
  TrailPoint trail[kTrailPoints];
  FighterRecord fighter_records[kFighters];
  uint8_t spare[33];  // keeps the block at its shipped size
};
#pragma pack(pop)

static_assert(sizeof(WorldObject) == 16);
static_assert(sizeof(WorldState) == 1035, "the world state block is 1,035 bytes");
static_assert(offsetof(WorldState, landing_sites) % kWorldAlign == 0 &&
              offsetof(WorldState, tank_drawn) % kWorldAlign == 0);

// A tank group: members are slots 28 + first .. 28 + end - 1; its tanks drive on landing site
// `destination`.
struct TankGroup {
  uint8_t current_member;  // the member the panel map shows
  uint8_t first;
  uint8_t end;  // exclusive
  uint8_t destination;
  uint16_t marker_facing;  // 0 facing right, 18 facing left
};

// Projection result of one slot: offsets from the projection centre (160, 50).
struct ScreenRecord {
  int16_t sy;
  int16_t sx;
};

// The combat world's state beside the world state block.
struct WorldWork {
  int16_t current_block_col;
  int16_t current_block_row;
  uint8_t block_map[kBlockCols * kBlockRows];  // 1 = surveyed
  uint8_t block_surveyed;                      // the flag of the current block
  TankGroup tank_groups[kTankGroups];
  ScreenRecord screen[kObjectSlots];
  ViewPoint camera[kObjectSlots];  // sign words 30000 when not projected this frame
};

}  // namespace vex
