/*
 * Checks the world's start table and its restoring, the square and block arithmetic, the change of
 * block with its SAM sites, and the object pass. Most tests begin from a mission start with the
 * aircraft placed by hand, run block_change or object_pass and read the results from world_work,
 * the object table and the sprite queue. block_change compares the position with the block kept in
 * the state, so a test that moves the aircraft must call it before the block follows. The object
 * pass needs a view matrix built for the current attitude.
 */
#include "vex/world/objects.h"
#include "vex/game.h"
#include "vex/render/fixmath.h"
#include "vex/render/sprites.h"
#include "vex/shell/spine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "tests/fixture.h"

namespace vex {
namespace {

// Pins the template's numbers, because slot numbers carry meaning: 15 to 17 are fighters, 21 to 27
// SAM sites and 28 to 39 tanks, and other code finds them by slot.
TEST(WorldTemplate, InitialObjectTable) {
  struct Row {
    int slot;
    uint32_t x, z;
    uint16_t alt, aux, shape, state;
  } rows[] = {
      {0, 10240, 45296, 63, 0, 8, 1},
      {1, 15288, 52368, 63, 0, 7, 1},
      {2, 12096, 49056, 63, 0, 8, 1},
      {3, 13000, 50448, 64, 0, 7, 1},
      {4, 10224, 46928, 63, 0, 8, 1},
      {5, 14912, 52248, 63, 0, 8, 1},
      {6, 8824, 47832, 63, 0, 7, 1},
      {7, 12824, 49680, 63, 0, 8, 1},
      {8, 8256, 32832, 63, 0, 0, 3},
      {9, 16320, 32832, 63, 0, 0, 3},
      {10, 8256, 40896, 63, 0, 0, 3},
      {11, 16320, 40896, 63, 0, 0, 3},
      {12, 1980416, 2084864, 83, 0, 15, 3},
      {13, 24576, 28672, 1024, 0, 2, 0},
      {14, 28672, 32768, 1024, 0, 12, 0},
      {15, 57344, 8192, 16000, 0, 3, 3},
      {16, 57344, 24576, 16191, 0, 3, 3},
      {17, 57344, 40960, 16928, 0, 3, 3},
      {18, 3, 0, 0, 0, 11, 0},
      {19, 3, 0, 0, 0, 11, 0},
      {20, 3, 0, 0, 0, 11, 0},
      {21, 73728, 57344, 75, 0, 4, 3},
      {22, 81920, 16384, 75, 0, 4, 3},
      {23, 90112, 28672, 75, 0, 4, 3},
      {24, 94208, 13312, 75, 0, 4, 3},
      {25, 16384, 12288, 75, 0, 4, 3},
      {26, 12288, 30464, 75, 0, 4, 3},
      {27, 57344, 57344, 75, 0, 4, 3},
      {28, 44196, 53772, 73, 0, 5, 3},
      {29, 44196, 52772, 73, 0, 5, 3},
      {30, 43196, 53772, 73, 0, 5, 3},
      {31, 43196, 52772, 73, 0, 5, 3},
      {32, 14836, 124788, 73, 0, 5, 3},
      {33, 14836, 123788, 73, 0, 5, 3},
      {34, 13836, 124788, 73, 0, 5, 3},
      {35, 13836, 123788, 73, 0, 5, 3},
      {36, 177588, 46516, 73, 0, 5, 3},
      {37, 177588, 45516, 73, 0, 5, 3},
      {38, 171308, 119508, 73, 0, 5, 3},
      {39, 171308, 118508, 73, 0, 5, 3},
      {40, 3, 0, 0, 0, 13, 0},
      {41, 3, 0, 0, 0, 13, 0},
      {42, 3, 0, 0, 0, 13, 0},
      {43, 40960, 34816, 1536, 0, 255, 0},
      {44, 53248, 30720, 1536, 0, 255, 0},
      {45, 24567, 40960, 9728, 0, 255, 0},
      {46, 90112, 57334, 9984, 0, 255, 0},
      {47, 81920, 49152, 9984, 0, 255, 0},
      {48, 98304, 49152, 31752, 1, 255, 0},
      {49, 0, 0, 0, 0, 0, 0},
  };
  // A slot added to the table without a row here stops the build instead of going unchecked.
  static_assert(sizeof(rows) / sizeof(rows[0]) == kObjectSlots);
  for (const Row& r : rows) {
    const WorldObject& o = kWorldTemplate.objects[r.slot];
    EXPECT_EQ(o.x, r.x) << r.slot;
    EXPECT_EQ(o.z, r.z) << r.slot;
    EXPECT_EQ(o.obj_altitude, r.alt) << r.slot;
    EXPECT_EQ(o.aux, r.aux) << r.slot;
    EXPECT_EQ(o.shape, r.shape) << r.slot;
    EXPECT_EQ(o.state, r.state) << r.slot;
  }
  const uint32_t sites[4][2] = {{12288, 36864}, {14336, 145408}, {145408, 14336}, {145408, 145408}};
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(kWorldTemplate.landing_sites[s].x, sites[s][0]);
    EXPECT_EQ(kWorldTemplate.landing_sites[s].z, sites[s][1]);
  }
  for (const FighterRecord& f : kWorldTemplate.fighter_records) {
    EXPECT_EQ(f.speed, 70);
    EXPECT_EQ(f.climb, 1);
    EXPECT_EQ(f.accel, 1);
    EXPECT_EQ(f.turn, 1);
    EXPECT_EQ(f.heading, 0);
  }
}

TEST(WorldState, RestoredAtEveryMissionStart) {
  // An odd size leaves no alignment padding at the end of the struct, so the memcmp below does not
  // depend on stray bytes there.
  static_assert(sizeof(WorldState) == 1035);
  test::TestGame t;
  // The second round spoils a state that was already restored once, which shows that the template
  // itself is not changed by play.
  for (int mission = 0; mission < 2; ++mission) {
    // What a mission leaves behind: moved and destroyed objects, a moved site, a trail.
    GameState& s = t.s();
    s.world.objects[12].state = 0;
    s.world.objects[23].state = 0;
    s.world.objects[28].x = 99999;
    s.world.landing_sites[1] = {1, 2};
    s.world.trail[10] = {5, 6};
    s.world.fighter_records[0].speed = 180;
    s.world.tank_drawn[2].last_drawn_x = 7;
    // The block map and current block lie in world_work, outside the memcmp, so they are checked
    // one by one below.
    s.world_work.block_map[100] = 1;
    s.world_work.current_block_col = 5;
    new_game_setup(t.g());
    EXPECT_EQ(std::memcmp(&s.world, &kWorldTemplate, sizeof(WorldState)), 0) << mission;
    // The home block counts as surveyed from the start; the mark left in entry 100 must be gone.
    EXPECT_EQ(s.world_work.block_map[0], 1);
    EXPECT_EQ(s.world_work.block_map[100], 0);
    EXPECT_EQ(s.world_work.current_block_col, 0);
    EXPECT_EQ(s.world_work.current_block_row, 0);
    EXPECT_EQ(s.world_work.block_surveyed, 1);
    // 39 is the last tank slot of the table.
    EXPECT_EQ(s.enemy.next_tank_slot, 39);
    EXPECT_EQ(s.world_work.tank_groups[2].current_member, 8);
    EXPECT_EQ(s.world_work.tank_groups[2].end, 10);
  }
}

TEST(WorldCoordinates, SquareLocalTestsFailAcrossASquareLine) {
  const uint32_t a = 0x2FFFF, b = 0x30000;  // one unit apart, squares 2 and 3
  // Squares compare by the high 16 bits alone, so two points one unit apart count as different
  // squares. The low parts are 0xFFFF and 0, and their difference is 65535 instead of -1.
  EXPECT_FALSE(same_square(a, b));
  EXPECT_EQ(local_difference(a, b), 0xFFFF);  // the true difference of the local parts
  // A site whose square straddles the line counts on neither side of it.
  const LandingSite straddling{0x2FFFF - 100, 0x9000};
  // Here the position is only 100 units from the site and in the same square, and still fails: the
  // local part 65435 plus 4032 is 69467, beyond the 65535 a local part can hold.
  EXPECT_FALSE(position_over_site(a, 0x9000, straddling));
  EXPECT_FALSE(position_over_site(b, 0x9000, straddling));
  // The site square: s - 4032 < p <= s + 4032 on both axes.
  const LandingSite home{0x3000, 0x9000};
  EXPECT_TRUE(position_over_site(0x3000, 0x9000, home));
  EXPECT_TRUE(position_over_site(0x3000 + 4032, 0x9000 + 4032, home));
  EXPECT_FALSE(position_over_site(0x3000 - 4032, 0x9000, home));
  EXPECT_FALSE(position_over_site(0x3000, 0x9000 + 4033, home));
}

// A block is two squares wide and one square high. The column is taken as unsigned, x shifted
// right by 17 bits, but the row is signed, z shifted by 16, so 0x80000000 gives -32768.
TEST(WorldCoordinates, BlockOfAPosition) {
  EXPECT_EQ(block_col_of(0x1FFFF), 0);
  EXPECT_EQ(block_col_of(0x20000), 1);
  EXPECT_EQ(block_col_of(0xFFFF0000u), 32767);  // west of 0 the column is very large
  EXPECT_EQ(block_row_of(0x10000), 1);
  EXPECT_EQ(block_row_of(0x80000000u), -32768);
  test::TestGame t;
  t.s().world_work.current_block_col = 1;
  t.s().world_work.current_block_row = 2;
  // Block (1, 2) covers x from 0x20000 to 0x3FFFF and z from 0x20000 to 0x2FFFF; the next case is
  // one unit further east.
  EXPECT_TRUE(object_in_current_block(t.g(), WorldObject{0x3FFFF, 0x2FFFF, 0, 0, 0, 0}));
  EXPECT_FALSE(object_in_current_block(t.g(), WorldObject{0x40000, 0x2FFFF, 0, 0, 0, 0}));
  EXPECT_TRUE(site_in_current_block(t.g(), LandingSite{0x20000, 0x20000}));
}

// A game at mission start, the player flying at `altitude` at (x, z).
struct World {
  test::TestGame t;
  World(uint32_t x, uint32_t z, uint16_t altitude) {
    // The setup comes first so that the position set below stands. It leaves the current block at
    // (0, 0) wherever the aircraft is put, which the block tests rely on.
    new_game_setup(t.g());
    t.s().aircraft.pos_x = x;
    t.s().aircraft.pos_z = z;
    t.s().aircraft.altitude = altitude;
    // Built for the attitude of the mission start; a test that turns the aircraft afterwards has
    // to build it again.
    build_view_matrix(t.g());
  }
  GameState& s() { return t.s(); }
  Game& g() { return t.g(); }
};

TEST(BlockChange, DiagonalCrossingIsTwoChanges) {
  World w(0x20000 + 500, 0x10000 + 500, 2000);  // in block (1, 1), the world still at (0, 0)
  // True when the SAM sites stand at the given layout's places, shifted by the origin of block
  // (col, row).
  auto sam_at = [&](int layout, int col, int row) {
    for (int k = 0; k < kSamSites; ++k) {
      const WorldObject& o = w.s().world.objects[kSlotSamFirst + k];
      if (o.x != kSamLayoutTable[layout][k].x + col * kBlockWidth ||
          o.z != kSamLayoutTable[layout][k].z + row * kBlockHeight)
        return false;
    }
    return true;
  };
  // Emptied so that a refill is visible: the column change arms entry 2 and the row change entry
  // 0.
  for (uint8_t& m : w.s().fighters.fighter_missiles) m = 0;
  // One call makes one change, the column before the row, so the world passes through block (1, 0)
  // with layout 1 before it reaches (1, 1) with layout 2.
  EXPECT_TRUE(block_change(w.g()));
  EXPECT_EQ(w.s().world_work.current_block_col, 1);
  EXPECT_EQ(w.s().world_work.current_block_row, 0);
  EXPECT_TRUE(sam_at(1, 1, 0));
  EXPECT_EQ(w.s().fighters.fighter_missiles[2], 2);

  for (uint8_t& m : w.s().fighters.fighter_missiles) m = 0;
  EXPECT_TRUE(block_change(w.g()));
  EXPECT_EQ(w.s().world_work.current_block_row, 1);
  EXPECT_TRUE(sam_at(2, 1, 1));
  EXPECT_EQ(w.s().fighters.fighter_missiles[0], 2);

  // Then nothing changes any more.
  for (uint8_t& m : w.s().fighters.fighter_missiles) m = 0;
  // The result is true although nothing changed, so it does not report a change of block; it is
  // false only in the negative-row case below.
  EXPECT_TRUE(block_change(w.g()));
  EXPECT_TRUE(sam_at(2, 1, 1));
  EXPECT_EQ(w.s().fighters.fighter_missiles[0], 0);
}

TEST(BlockChange, DestroyedSamSiteStaysDestroyed) {
  World w(0x20000 + 500, 0x8000, 2000);
  // Slot 23 is the third SAM site, hence entry 2 of the layout.
  w.s().world.objects[23].state = 0;
  block_change(w.g());
  const WorldObject& o = w.s().world.objects[23];
  EXPECT_EQ(o.x, kSamLayoutTable[1][2].x + kBlockWidth);
  EXPECT_EQ(o.z, kSamLayoutTable[1][2].z);
  // A new block moves x and z but does not revive the site, so destroying one counts in later
  // blocks too.
  EXPECT_EQ(o.state, 0);
  EXPECT_EQ(o.shape, 4);
  EXPECT_EQ(o.obj_altitude, 75);
  EXPECT_EQ(w.s().world.objects[22].state, 3);
}

TEST(BlockChange, SurveyedFlagComesFromTheBlockMap) {
  World w(0x20000 + 500, 0x8000, 2000);
  // Entry 1 is block (1, 0), so columns run fastest in the map.
  w.s().world_work.block_map[1] = 1;  // block (1, 0) surveyed
  block_change(w.g());
  EXPECT_EQ(w.s().world_work.block_surveyed, 1);
  w.s().aircraft.pos_x = 0x40000;  // block (2, 0), not surveyed
  block_change(w.g());
  EXPECT_EQ(w.s().world_work.block_surveyed, 0);
}

TEST(BlockChange, NegativeRowsNeverTouchTheBlockMap) {
  World w(0x8000, 0x80000000u + 0x8000, 2000);  // z >= 2^31: row -32768
  // Set to 1 because a negative row must leave the flag as it was; a flag at 0 could not tell
  // keeping from clearing.
  w.s().world_work.block_surveyed = 1;
  uint8_t before[sizeof w.s().world_work.block_map];
  std::memcpy(before, w.s().world_work.block_map, sizeof before);
  EXPECT_FALSE(block_change(w.g()));  // no map position update either
  EXPECT_EQ(w.s().world_work.current_block_row, -32768);
  EXPECT_EQ(w.s().world_work.block_surveyed, 1);  // kept from the previous block
  EXPECT_EQ(std::memcmp(before, w.s().world_work.block_map, sizeof before), 0);
  // The SAM sites are laid out there all the same, with 32-bit wrap-around.
  EXPECT_EQ(w.s().world.objects[21].z, kSamLayoutTable[0][0].z + 0x80000000u);
  // Blocks east or north of the FOFTRAK area are never surveyed and never marked.
  mark_block_surveyed(w.g(), 16, 0);
  // The map takes columns 0 to 15 and rows 0 to 31. Marking outside must write nothing, since a
  // bare index for column 16 would land on a block of the next row.
  mark_block_surveyed(w.g(), 0, 32);
  mark_block_surveyed(w.g(), -1, 3);
  EXPECT_EQ(std::memcmp(before, w.s().world_work.block_map, sizeof before), 0);
  // Reading outside the map gives 0 instead of a neighbouring entry.
  EXPECT_EQ(block_map_entry(w.g(), 16, 0), 0);
  w.s().aircraft.pos_z = 0x8000;
  w.s().aircraft.pos_x = 0x20000 * 20;  // block (20, 0): outside
  block_change(w.g());                  // the row first
  // Column and row both differ from the old block, and one call changes only one of them.
  block_change(w.g());
  EXPECT_EQ(w.s().world_work.current_block_col, 20);
  // Beyond the eastern edge the flag is cleared, unlike at a negative row, where it keeps its old
  // value.
  EXPECT_EQ(w.s().world_work.block_surveyed, 0);
}

TEST(ObjectPass, ProjectionResults) {
  // On the ground at the home base, heading north.
  World w(0x3000, 0x9000, 64);
  // The aircraft stands at z = 36864 and looks towards growing z: tree 3 is 13584 units ahead,
  // marker 8 is 4032 behind.
  object_pass(w.g());
  const WorldWork& ww = w.s().world_work;
  // Tree 3 (13000, 50448) lies ahead: projected and on the screen.
  EXPECT_NE(ww.camera[3].forward.sign, kNotProjectedSign);
  EXPECT_EQ(ww.camera[3].forward.sign, 0);
  EXPECT_NE(ww.screen[3].sy, kNotProjected);
  // Corner marker 8 (8256, 32832) lies behind: its camera record says so, the screen not.
  EXPECT_EQ(ww.camera[8].forward.sign, kViewNegative);
  // An object behind has a valid camera record but no screen position, so a reader of world_work
  // must test the screen record before using it as a picture point.
  EXPECT_EQ(ww.screen[8].sy, kNotProjected);
  EXPECT_EQ(ww.screen[8].sx, kNotProjected);
  // The enemy base is far out of reach: no projection at all.
  EXPECT_EQ(ww.camera[12].forward.sign, kNotProjectedSign);
  EXPECT_EQ(ww.camera[12].lateral.sign, kNotProjectedSign);
  EXPECT_EQ(ww.camera[12].vertical.sign, kNotProjectedSign);
  // The queue was drawn and emptied.
  EXPECT_EQ(w.g().sprites.free_index, 0);
}

// Every slot's camera and screen records against the step-by-step forms, slot by slot: objects
// strewn around the aircraft in front, behind, far and out of reach, under many attitudes.
TEST(ObjectPass, RecordsEqualTheStepByStepRotation) {
  // The fixed seed makes a failing round come back on the next run.
  std::mt19937 rng(31);
  for (int round = 0; round < 300; ++round) {
    // The aircraft starts inside square 4, so offsets of up to 0x24000 either way do not wrap
    // below zero.
    World w(0x40000 + rng() % 0x10000, 0x40000 + rng() % 0x10000,
            static_cast<uint16_t>(rng() % (round % 3 == 0 ? 12000 : 600)));
    w.s().aircraft.heading = static_cast<int16_t>(rng());
    w.s().aircraft.pitch = static_cast<int16_t>(rng());
    w.s().aircraft.roll = static_cast<int16_t>(rng());
    build_view_matrix(w.g());
    for (int slot = 0; slot < kObjectSlots; ++slot) {
      WorldObject& o = w.s().world.objects[slot];
      // Even rounds stay within 0x3000 units, so that many objects can be seen; odd rounds spread
      // to 0x24000, which brings in far and unreachable ones.
      const uint32_t reach = round % 2 == 0 ? 0x3000 : 0x24000;
      o.x = w.s().aircraft.pos_x + rng() % (2 * reach) - reach;
      o.z = w.s().aircraft.pos_z + rng() % (2 * reach) - reach;
      // One object in four gets a full 16-bit altitude, the others stay below 2000.
      o.obj_altitude = static_cast<uint16_t>(rng() % 4 == 0 ? rng() : rng() % 2000);
    }
    w.s().weapons.impact_delay = 1;  // nothing drawn
    object_pass(w.g());
    const WorldWork& ww = w.s().world_work;
    for (int slot = 0; slot < kObjectSlots; ++slot) {
      const WorldObject& o = w.s().world.objects[slot];
      RelativePosition rel{};
      bool far = false;
      // False means out of reach; the pass must then mark the camera signs and the screen record,
      // or stale values from an earlier frame would look like a projection.
      if (!relative_position_object(w.g(), o.x, o.z, o.obj_altitude, &rel, &far)) {
        EXPECT_EQ(ww.camera[slot].forward.sign, kNotProjectedSign);
        EXPECT_EQ(ww.camera[slot].lateral.sign, kNotProjectedSign);
        EXPECT_EQ(ww.camera[slot].vertical.sign, kNotProjectedSign);
        EXPECT_EQ(ww.screen[slot].sy, kNotProjected);
        EXPECT_EQ(ww.screen[slot].sx, kNotProjected);
        continue;
      }
      ViewPoint vp{};
      int16_t sx = kNotProjected, sy = kNotProjected;
      // A true result means the point cannot be projected: the screen values stay at
      // kNotProjected, while the camera record is still compared below.
      if (!to_view_space_reference(w.g(), rel, &vp)) project_point(vp, &sx, &sy);
      ASSERT_EQ(std::memcmp(&ww.camera[slot], &vp, sizeof vp), 0)
          << "round " << round << " slot " << slot;
      ASSERT_EQ(ww.screen[slot].sx, sx) << "round " << round << " slot " << slot;
      ASSERT_EQ(ww.screen[slot].sy, sy) << "round " << round << " slot " << slot;
    }
  }
}

TEST(ObjectPass, HiddenObjectsAreStillProjected) {
  World w(0x3000, 0x9000, 64);
  // The bit is added to the state, so the rest of the state stays as it was.
  for (int slot = 0; slot < kObjectSlots; ++slot) w.s().world.objects[slot].state |= kStateHidden;
  w.s().weapons.impact_delay = 1;  // keep the queue to look at it
  object_pass(w.g());
  EXPECT_NE(w.s().world_work.screen[3].sy, kNotProjected);
  // The impact delay keeps the queue from being drawn and emptied, so 0 here means that hidden
  // objects were not queued at all.
  EXPECT_EQ(w.g().sprites.free_index, 0);  // nothing queued
}

TEST(ObjectPass, NothingDrawnDuringTheImpactFlash) {
  World w(0x3000, 0x9000, 64);
  // The pass still projects and queues with this delay but leaves the view alone. Being non-zero
  // is not enough to hold the drawing back: 5 and 1 do so in these tests, 4 does not.
  w.s().weapons.impact_delay = 5;
  object_pass(w.g());
  const int queued = w.g().sprites.free_index;
  EXPECT_GT(queued, 0);
  // A zeroed buffer equals the view of a new game, so equality means that no pixel was drawn.
  const ViewBuffer blank{};
  EXPECT_EQ(std::memcmp(&w.g().view, &blank, sizeof blank), 0);
  // The next frame draws those records together with its own.
  w.s().weapons.impact_delay = 4;
  object_pass(w.g());
  EXPECT_EQ(w.g().sprites.free_index, 0);
  EXPECT_NE(std::memcmp(&w.g().view, &blank, sizeof blank), 0);
}

TEST(ObjectPass, QueuesWhatEachObjectQueuesThroughTheCurrentObjectArea) {
  // Fighters at three relative headings, an explosion and the scenery ahead, rolled so that
  // tables B and C differ from A; the queue is kept (impact flash) to compare it.
  World w(0x3000, 0x9000, 600);
  // Angles keep their coarse part in the high byte, so this is roll 40 and the next line heading
  // 3.
  w.s().aircraft.roll = static_cast<int16_t>(40 << 8);
  w.s().aircraft.heading = static_cast<int16_t>(3 << 8);
  const uint8_t headings[kFighters] = {0, 30, 200};
  // The fighters are 600 units apart in x and 900 in z, the nearest 2500 ahead, so that they are
  // in view together.
  for (int k = 0; k < kFighters; ++k) {
    w.s().world.objects[kSlotFighterFirst + k] = {static_cast<uint32_t>(0x3000 + 600 * k - 600),
                                                  static_cast<uint32_t>(0x9000 + 2500 + 900 * k),
                                                  700,
                                                  0,
                                                  3,
                                                  3};
    // Fighter records run in the opposite order to the slots: slot 15 uses record 2 and slot 17
    // record 0.
    w.s().world.fighter_records[kFighters - 1 - k].heading = headings[k];
  }
  w.s().world.objects[kSlotExplosion] = {0x3000 + 200, 0x9000 + 1500, 600, 0, 13, 6};
  w.s().weapons.impact_delay = 1;
  World ref(0x3000, 0x9000, 600);
  // Copied before the pass, so both worlds start with the explosion at 6.
  ref.s() = w.s();
  object_pass(w.g());

  // The same objects one by one, each copied into the current-object area.
  ref.s().world_work = w.s().world_work;
  const uint8_t heading_hi = static_cast<uint8_t>(ref.s().aircraft.heading >> 8);
  for (int slot = 0; slot < kObjectSlots; ++slot) {
    const ScreenRecord at = ref.s().world_work.screen[slot];
    if (at.sy == kNotProjected && at.sx == kNotProjected) continue;
    const WorldObject& o = ref.s().world.objects[slot];
    RelativePosition rel{};
    bool far = false;
    // Worked out again only for the far flag, which the camera and screen records do not hold.
    ASSERT_TRUE(relative_position_object(ref.g(), o.x, o.z, o.obj_altitude, &rel, &far));
    SpriteWork& sw = ref.g().sprites;
    sw.object = o;
    sw.slot = static_cast<uint16_t>(slot);
    // View 1, not turned and not mirrored, is what objects other than fighters are queued with.
    FighterView fv{1, 0, 0};
    if (slot >= kSlotFighterFirst && slot < kSlotFighterFirst + kFighters)
      fv = fighter_view(
          heading_hi,
          ref.s().world.fighter_records[kSlotFighterFirst + kFighters - 1 - slot].heading);
    sw.fighter_view = fv.view;
    sw.turned = fv.turned;
    sw.mirror = fv.mirror;
    // Takes the object from the sprite work area filled just above, so that area must be set for
    // this slot before the call.
    queue_object_sprite(ref.g(), ref.s().world_work.camera[slot], at.sx, at.sy, far);
  }
  const SpriteWork& got = w.g().sprites;
  const SpriteWork& want = ref.g().sprites;
  // Guards against two empty queues passing as equal.
  ASSERT_GE(got.free_index, 4);  // the fighters and the explosion at least
  ASSERT_EQ(got.free_index, want.free_index);
  EXPECT_EQ(got.head, want.head);
  // Compares the whole array, so the records must agree in order and links, not just in number.
  EXPECT_EQ(std::memcmp(got.queue, want.queue, sizeof got.queue), 0);
  // Queueing the explosion counts its state down by one, 6 to 5, and must do so once per frame on
  // both paths.
  EXPECT_EQ(w.s().world.objects[kSlotExplosion].state, 5);
  EXPECT_EQ(ref.s().world.objects[kSlotExplosion].state, 5);
}

}  // namespace
}  // namespace vex
