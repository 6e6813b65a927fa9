#include "vex/world/radar_map.h"

#include <gtest/gtest.h>

#include "tests/world/map_fixture.h"
#include "vex/cockpit/messages.h"
#include "vex/world/map_draw.h"
#include "vex/world/objects.h"

namespace vex {
namespace {

using test::MapGame;

// Block (1, 0) starts at x 131072; its survey point (map 64, 32) is x in [65536, 66560) and
// z in [31744, 32768) within the block.
TEST(MapSurvey, OnlyHighAndExactlyOverTheCentre) {
  constexpr uint32_t kBlockX = 131072;
  struct Case {
    uint32_t x, z;
    uint16_t altitude;
    bool surveyed;
  } cases[] = {
      {kBlockX + 65536, 31744, 16001, true},  {kBlockX + 66559, 32767, 16001, true},
      {kBlockX + 65536, 31744, 16000, false}, {kBlockX + 65536, 31744, 40000, false},  // < 0
      {kBlockX + 66560, 31744, 16001, false}, {kBlockX + 64511, 31744, 16001, false},
      {kBlockX + 65536, 32768, 16001, false}, {kBlockX + 65536, 31743, 16001, false},
  };
  for (const Case& c : cases) {
    MapGame m(c.x, c.z, c.altitude);
    m.s().world_work.current_block_col = 1;
    m.s().world_work.block_surveyed = 0;
    position_update(m.g());
    EXPECT_EQ(m.s().world_work.block_surveyed, c.surveyed ? 1 : 0) << c.x << " " << c.z;
    EXPECT_EQ(block_map_entry(m.g(), 1, 0), c.surveyed ? 1 : 0) << c.x << " " << c.z;
  }
}

TEST(MapSurvey, BlocksOutsideTheAreaAreNeverSurveyed) {
  MapGame m(16 * 131072 + 65536, 31744, 16001);
  m.s().world_work.current_block_col = 16;
  m.s().world_work.block_surveyed = 0;
  position_update(m.g());
  EXPECT_EQ(m.s().world_work.block_surveyed, 0);
}

TEST(MapTrail, BlockChangeLeavesZeroEntriesUntilPushedOut) {
  MapGame m(131072 + 2048, 0x9000, 2000);  // just east of block (0, 0)
  auto frame = [&] { map_step(m.g()); };
  frame();  // first half: the block change, then one update
  EXPECT_EQ(m.s().world_work.current_block_col, 1);
  EXPECT_EQ(m.s().messages.timer[kMsgBlock], 15);
  const TrailPoint newest = m.s().world.trail[kTrailPoints - 1];
  EXPECT_EQ(newest.x2, 2 * 2);
  EXPECT_EQ(newest.y, 63 - ((0x9000 >> 10) & 63));
  EXPECT_EQ(m.s().world.trail[0].x2, 0);
  EXPECT_EQ(m.s().world.trail[0].y, 0);
  // The older entries show at the map's top-left corner; the aircraft's own dot is white.
  EXPECT_EQ(m.pixel(kMapLeft, kMapTop), 3);
  EXPECT_EQ(m.pixel(kMapLeft + 2, kMapTop + newest.y), 3);
  // 59 more updates (118 frames) push the last (0, 0) entry out.
  for (int i = 0; i < 2 * 58; ++i) frame();
  EXPECT_EQ(m.s().world.trail[0].y, 0);
  frame();
  frame();
  EXPECT_NE(m.s().world.trail[0].y, 0);
}

TEST(MapTrail, OlderPartDottedAndAlternating) {
  MapGame m(0x3000, 0x9000, 2000);
  uint32_t z = 0x9000;
  for (int i = 0; i < kTrailPoints; ++i) {  // fly north one map pixel per update
    z += 1024;
    m.place(0x3000, z, 2000);
    position_update(m.g());
  }
  const int mx = (0x3000 >> 10) & 127;
  auto lit = [&](int k) { return m.pixel(kMapLeft + mx, kMapTop + m.s().world.trail[k].y); };
  EXPECT_EQ(lit(0), 0);
  EXPECT_EQ(lit(1), 3);
  EXPECT_EQ(lit(38), 0);
  EXPECT_EQ(lit(39), 3);
  for (int k = 40; k < 59; ++k) EXPECT_EQ(lit(k), 3) << k;
  m.place(0x3000, z + 1024, 2000);
  position_update(m.g());
  EXPECT_EQ(lit(0), 0);  // what was entry 1 is cleared now
  EXPECT_EQ(lit(1), 3);
}

TEST(MapClear, ClearsTheMapAndTrailAndMarksTheCentre) {
  MapGame m;
  for (int y = 110; y < 200; ++y) set_screen_pixel(m.t.machine->screen, 200, y, 2);
  m.s().world.trail[30] = {40, 20};
  clear_map(m.g());
  EXPECT_EQ(m.pixel(200, kMapTop - 1), 2);  // above the map: untouched
  EXPECT_EQ(m.pixel(200, kMapTop), 0);
  EXPECT_EQ(m.pixel(200, 185), 0);
  EXPECT_EQ(m.pixel(200, 186), 2);
  EXPECT_EQ(m.pixel(160, 153), 3);  // the survey point
  EXPECT_EQ(m.s().world.trail[30].x2, 0);
  EXPECT_EQ(m.s().radar_map.map_just_cleared, 1);
  EXPECT_EQ(m.s().messages.timer[kMsgBlock], 15);
}

// The map step alternates halves; the first runs the block change.
TEST(MapStep, HalvesAlternateAndSymbolsAppear) {
  MapGame m(0x3000, 0x9000, 2000);
  m.unproject_all();
  map_step(m.g());  // first half
  EXPECT_EQ(m.s().radar_map.map_parity, 1);
  EXPECT_EQ(m.s().radar_map.blink_phase, 0);
  EXPECT_EQ(m.s().radar_map.map_just_cleared, 0);
  map_step(m.g());  // second half: sites, mountains, SAM sites of the surveyed home block
  EXPECT_EQ(m.s().radar_map.blink_phase, 1);
  // The home site (12288, 36864): map (12, 27); frame A's frame row is its top scanline.
  const int site_col = ((188 + 2 * 12) >> 3) * 4, site_top = (119 + 27) & ~1;
  EXPECT_EQ(m.pixel(site_col, site_top), 1);
  map_step(m.g());
  map_step(m.g());  // frame B: the pad's frame is gone, the H stays
  EXPECT_EQ(m.pixel(site_col, site_top), 0);
  EXPECT_EQ(m.pixel(site_col + 2, site_top + 1), 1);
}

// SAM site 25 (16384, 12288) lies at map (16, 51) in the home block.
int sam_25_pixels(MapGame& m) {
  const int col = ((186 + 2 * 16) >> 3) * 4, top = (117 + 51) & ~1;
  int lit = 0;
  for (int y = top; y < top + 8; ++y)
    for (int x = col; x < col + 12; ++x) lit += m.pixel(x, y) != 0;
  return lit;
}

TEST(MapStep, PresentSamSitesOnlyInASurveyedBlock) {
  struct Case {
    uint8_t surveyed;
    uint16_t state;
    bool shown;
  } cases[] = {{1, 3, true}, {0, 3, false}, {1, 0x8000, false}};
  for (const Case& c : cases) {
    MapGame m(0x3000, 0x9000, 2000);
    m.unproject_all();
    m.s().world.objects[25].state = c.state;
    map_step(m.g());
    m.s().world_work.block_surveyed = c.surveyed;
    map_step(m.g());
    EXPECT_EQ(sam_25_pixels(m) > 10, c.shown) << int(c.surveyed) << " " << c.state;
  }
}

TEST(TankMarkers, FollowTheShownMemberAndTurn) {
  MapGame m;
  GameState& s = m.s();
  s.radar_map.map_just_cleared = 0;
  TankGroup& t = s.world_work.tank_groups[0];
  // Members 0 and 1 destroyed: member 2 (slot 30) is shown.
  s.world.objects[28].state = 0;
  s.world.objects[29].state = 0;
  s.world.tank_drawn[0] = {s.world.objects[30].x + 4096, s.world.objects[30].z};
  tank_markers(m.g());
  EXPECT_EQ(t.current_member, 2);
  EXPECT_EQ(t.marker_facing, 18);  // moved west across the map
  EXPECT_EQ(s.world.tank_drawn[0].last_drawn_x, s.world.objects[30].x);
  s.world.objects[30].x += 2048;
  tank_markers(m.g());
  EXPECT_EQ(t.marker_facing, 0);
  // A group outside the current block is not drawn but its position is still remembered.
  EXPECT_EQ(s.world.tank_drawn[2].last_drawn_x, s.world.objects[36].x);
}

TEST(TankMarkers, EraseAndRedrawLeavesOneSymbol) {
  MapGame m;
  GameState& s = m.s();
  s.radar_map.map_just_cleared = 1;
  tank_markers(m.g());  // first drawing after a clear: nothing to erase
  s.radar_map.map_just_cleared = 0;
  for (int i = 0; i < 8; ++i) {
    for (int slot = 28; slot < 32; ++slot) s.world.objects[slot].x += 1024;
    tank_markers(m.g());
  }
  // Group 0 has moved 8 map pixels east; at its old place nothing stays.
  const MapPoint was = map_point(44196, 53772);
  const int col = ((192 + 2 * was.mx) >> 3) * 4, top = (122 + was.my) & ~1;
  int lit = 0;
  for (int y = top; y < top + 6; ++y)
    for (int x = col; x < col + 4; ++x) lit += m.pixel(x, y) != 0;
  EXPECT_EQ(lit, 0);
}

}  // namespace
}  // namespace vex
