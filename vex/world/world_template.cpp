// The world as shipped: every mission starts from this copy of the world state block, and
// the eight layouts in which the SAM sites of a block are laid out.
#include "vex/flight/fighters_state.h"
#include "vex/world/objects.h"
#include "vex/world/objects_state.h"

namespace vex {

// Offsets from the block origin, in the order of slots 21..27.
constexpr SamOffset kSamLayoutTable[kSamLayouts][kSamSites] = {
    {{73728, 57344},
     {81920, 16384},
     {90112, 28672},
     {94208, 13312},
     {16384, 12288},
     {12288, 30464},
     {57344, 57344}},
    {{86016, 12288},
     {73728, 24576},
     {102400, 45056},
     {57344, 32768},
     {36864, 20480},
     {20480, 40960},
     {40960, 40960}},
    {{81920, 12288},
     {90112, 16384},
     {77824, 40960},
     {106496, 45056},
     {28672, 28672},
     {32768, 36864},
     {62976, 16384}},
    {{24576, 16384},
     {73728, 20480},
     {94208, 26368},
     {98304, 8192},
     {94208, 43520},
     {73728, 43776},
     {106496, 52480}},
    {{86016, 16384},
     {81920, 24576},
     {98304, 4096},
     {114688, 40960},
     {49152, 45056},
     {45056, 49152},
     {40960, 16384}},
    {{81920, 49152},
     {94208, 12288},
     {20480, 21504},
     {114688, 8704},
     {106496, 13664},
     {49152, 12528},
     {24576, 12448}},
    {{16384, 40960},
     {61440, 49152},
     {12288, 28672},
     {0, 12288},
     {8192, 24576},
     {28672, 49152},
     {16384, 45056}},
    {{8192, 20480},
     {110592, 40960},
     {106496, 53248},
     {114688, 49152},
     {90112, 20480},
     {16384, 32768},
     {90112, 12288}},
};

namespace {

// mode, speed, heading, climb, accel, turn
constexpr FighterRecord kFighterStart = {0, 70, 0, 1, 1, 1};

constexpr WorldState make_template() {
  WorldState w{};
  for (FighterRecord& f : w.fighter_records) f = kFighterStart;
  w.landing_sites[0] = {12288, 36864};  // the home base
  w.landing_sites[1] = {14336, 145408};
  w.landing_sites[2] = {145408, 14336};
  w.landing_sites[3] = {145408, 145408};

  // x, z, obj_altitude, aux, shape, state
  const WorldObject fixed[] =
      {
          {10240, 45296, 63, 0, 8, 1},  // 0..7 scenery: trees near the home base
          {15288, 52368, 63, 0, 7, 1},
          {12096, 49056, 63, 0, 8, 1},
          {13000, 50448, 64, 0, 7, 1},
          {10224, 46928, 63, 0, 8, 1},
          {14912, 52248, 63, 0, 8, 1},
          {8824, 47832, 63, 0, 7, 1},
          {12824, 49680, 63, 0, 8, 1},
          {8256, 32832, 63, 0, 0, 3},  // 8..11 corner markers of the home site
          {16320, 32832, 63, 0, 0, 3},
          {8256, 40896, 63, 0, 0, 3},
          {16320, 40896, 63, 0, 0, 3},
          {1980416, 2084864, 83, 0, 15, 3},  // 12 enemy base
          {24576, 28672, 1024, 0, 2, 0},     // 13 enemy missile
          {28672, 32768, 1024, 0, 12, 0},    // 14 player missile
          {57344, 8192, 16000, 0, 3, 3},     // 15..17 enemy fighters
          {57344, 24576, 16191, 0, 3, 3},
          {57344, 40960, 16928, 0, 3, 3},
      };
  int slot = 0;
  for (const WorldObject& o : fixed) w.objects.slot[slot++] = o;
  for (; slot <= 20; ++slot) w.objects.slot[slot] = {3, 0, 0, 0, 11, 0};  // spare
  for (int k = 0; k < kSamSites; ++k, ++slot)
    w.objects.slot[slot] = {kSamLayoutTable[0][k].x, kSamLayoutTable[0][k].z, 75, 0, 4, 3};
  const WorldObject tanks[] = {
      {44196, 53772, 73, 0, 5, 3},  {44196, 52772, 73, 0, 5, 3},   {43196, 53772, 73, 0, 5, 3},
      {43196, 52772, 73, 0, 5, 3},  {14836, 124788, 73, 0, 5, 3},  {14836, 123788, 73, 0, 5, 3},
      {13836, 124788, 73, 0, 5, 3}, {13836, 123788, 73, 0, 5, 3},  {177588, 46516, 73, 0, 5, 3},
      {177588, 45516, 73, 0, 5, 3}, {171308, 119508, 73, 0, 5, 3}, {171308, 118508, 73, 0, 5, 3},
  };
  for (const WorldObject& o : tanks) w.objects.slot[slot++] = o;
  for (; slot <= 42; ++slot) w.objects.slot[slot] = {3, 0, 0, 0, 13, 0};  // 40 explosion, spares
  const WorldObject terrain[] = {
      {40960, 34816, 1536, 0, 255, 0}, {53248, 30720, 1536, 0, 255, 0},
      {24567, 40960, 9728, 0, 255, 0}, {90112, 57334, 9984, 0, 255, 0},
      {81920, 49152, 9984, 0, 255, 0}, {98304, 49152, 31752, 1, 255, 0},
  };
  for (const WorldObject& o : terrain) w.objects.slot[slot++] = o;
  w.objects.slot[slot] = {0, 0, 0, 0, 0, 0};  // 49 marker point

  // Each group's marker starts where its first tank stands.
  constexpr int kFirstMember[kTankGroups] = {0, 4, 8, 10};
  for (int grp = 0; grp < kTankGroups; ++grp) {
    const WorldObject& t = w.objects.slot[kSlotTankFirst + kFirstMember[grp]];
    w.tank_drawn[grp] = {t.x, t.z};
  }
  return w;
}

}  // namespace

alignas(kWorldAlign) constexpr WorldState kWorldTemplate = make_template();

}  // namespace vex
