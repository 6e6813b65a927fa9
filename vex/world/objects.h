// World objects: the object table, landing sites, the block grid and the SAM layouts, and the
// object pass that projects every object and queues its picture each frame.
//
// Positions: x (east) and z (north) are unsigned 32-bit; their high 16 bits are the square
// part, their low 16 bits the local part (one square is 65,536 units). A block is two squares
// east-west and one north-south: its column is the square part of x shifted right by one, its
// row the square part of z as a signed number.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vex/flight/fighters.h"
#include "vex/render/fixmath.h"

namespace vex {

struct Game;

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

struct SamOffset {
  uint32_t x;
  uint32_t z;
};
extern const SamOffset kSamLayoutTable[kSamLayouts][kSamSites];
alignas(kWorldAlign) extern const WorldState kWorldTemplate;

// Square parts and square-local comparison.
inline uint16_t square_part(uint32_t v) { return static_cast<uint16_t>(v >> 16); }
inline uint16_t local_part(uint32_t v) { return static_cast<uint16_t>(v & 0xFFFF); }
inline bool same_square(uint32_t a, uint32_t b) { return square_part(a) == square_part(b); }
// The true difference of the two local parts (a - b), without wrap-around.
inline int32_t local_difference(uint32_t a, uint32_t b) {
  return static_cast<int32_t>(local_part(a)) - static_cast<int32_t>(local_part(b));
}

inline int16_t block_col_of(uint32_t x) { return static_cast<int16_t>(square_part(x) >> 1); }
inline int16_t block_row_of(uint32_t z) { return static_cast<int16_t>(square_part(z)); }
inline bool in_foftrak(uint32_t x, uint32_t z) { return x < kFoftrakLimit && z < kFoftrakLimit; }

// The block map's entry for a block; blocks outside the FOFTRAK area are never surveyed.
uint8_t block_map_entry(const Game& g, int16_t col, int16_t row);
// Marks a block surveyed; nothing outside the FOFTRAK area.
void mark_block_surveyed(Game& g, int16_t col, int16_t row);

bool object_in_current_block(const Game& g, const WorldObject& o);
bool site_in_current_block(const Game& g, const LandingSite& s);
// Whether a position lies over a landing site's square (square-local on both axes).
bool position_over_site(uint32_t x, uint32_t z, const LandingSite& s);

// The view set (1..4) and flags of an enemy fighter from its heading byte.
struct FighterView {
  uint8_t view;
  uint8_t turned;
  uint8_t mirror;
};
FighterView fighter_view(uint8_t player_heading_hi, uint8_t fighter_heading);

void restore_world(Game& g);
void objects_reset(Game& g);
void lay_out_sams(Game& g);
// The block change: returns true when the panel map should then update the player's map
// position and trail (no change, or a change into a block with non-negative coordinates).
bool block_change(Game& g);
void object_pass(Game& g);
// Start values of a new game: current block 0,0 (surveyed), marker blink 0, next tank 39,
// map refresh flag.
void world_start_values(Game& g);

}  // namespace vex
