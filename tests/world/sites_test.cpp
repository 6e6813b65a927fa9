/*
 * Checks what a site selection does on the ground and in the air, then the steering that follows
 * it. On the ground the chosen site moves to the aircraft and a resupply countdown starts; in the
 * air the marker point and four corner objects are put at the site and steering is switched on.
 * The steering step then draws a cue into the view and sets the "OVER GS" message. Each test
 * writes the game state directly, runs one or two steps and reads back state or view pixels.
 */
#include <gtest/gtest.h>

#include "tests/world/map_fixture.h"
#include "vex/world/objects.h"
#include "vex/world/radar_map.h"
#include "vex/world/weapons.h"

namespace vex {
namespace {

using test::MapGame;

// Slots 8 to 11 go round a square of side 8064 centred on the point. The sums are unsigned, so a
// point nearer than 4032 to zero would wrap.
void expect_corners_around(const GameState& s, uint32_t x, uint32_t z) {
  const ObjectTable& o = s.world.objects;
  EXPECT_EQ(o[8].x, x - 4032);
  EXPECT_EQ(o[8].z, z - 4032);
  EXPECT_EQ(o[9].x, x - 4032);
  EXPECT_EQ(o[9].z, z + 4032);
  EXPECT_EQ(o[10].x, x + 4032);
  EXPECT_EQ(o[10].z, z + 4032);
  EXPECT_EQ(o[11].x, x + 4032);
  EXPECT_EQ(o[11].z, z - 4032);
}

TEST(SiteAction, OnTheGroundMovesTheSiteWhereTheAircraftStands) {
  MapGame m;  // on the ground at the home base
  GameState& s = m.s();
  ASSERT_EQ(s.flight.on_ground, 0xFF);
  s.controls.site_selector = 1;
  s.radar_map.displayed_site = 3;
  clear_map(m.g());
  // Zeroed after the setup's own clear_map, so the 15 expected below can only come from
  // site_action.
  s.messages.timer[kMsgBlock] = 0;
  site_action(m.g());
  // (|12288 - 14336| + |36864 - 145408|) >> 10 = 110592 >> 10
  EXPECT_EQ(s.weapons.resupply_countdown, 108);
  EXPECT_EQ(s.world.landing_sites[1].x, 12288u);
  EXPECT_EQ(s.world.landing_sites[1].z, 36864u);
  expect_corners_around(s, 12288, 36864);
  EXPECT_EQ(s.messages.timer[kMsgBlock], 15);  // the map was cleared
  EXPECT_EQ(s.radar_map.displayed_site, 3);
  EXPECT_EQ(s.controls.modes.site_steering, 0);
}

TEST(SiteAction, SupplyTimeUsesFullDifferencesAndIsMasked) {
  MapGame m(0x3000, 0x9000, 64);
  m.s().controls.site_selector = 2;
  // The z values match, so only x counts: 0xFFFFF000 - 0x3000 = 0xFFFFC000, shifted to 0x3FFFF0
  // and masked to 0x3FF0, or 16368. A signed distance would give 16.
  m.s().world.landing_sites[2] = {0xFFFFF000u, 0x9000};  // west of x = 0
  site_action(m.g());
  EXPECT_EQ(m.s().weapons.resupply_countdown, ((0xFFFFF000u - 0x3000u) >> 10) & 0x3FFF);
}

TEST(SiteAction, InTheAirShowsTheSite) {
  MapGame m(0x3000, 0x9000, 2000);
  GameState& s = m.s();
  s.flight.on_ground = 0;
  s.controls.site_selector = 2;
  site_action(m.g());
  EXPECT_EQ(s.world.objects[kSlotMarkerPoint].x, 145408u);
  EXPECT_EQ(s.world.objects[kSlotMarkerPoint].z, 14336u);
  expect_corners_around(s, 145408, 14336);
  EXPECT_EQ(s.radar_map.displayed_site, 2);
  EXPECT_EQ(s.controls.modes.site_steering, 1);
  EXPECT_EQ(s.weapons.resupply_countdown, 0);
}

// Tanks overrunning a site put it back on the home base: the markers stay where it was shown,
// but "OVER GS" follows the site.
TEST(SiteSteering, OverrunSiteKeepsItsMarkersButOverGsFollowsTheSite) {
  MapGame m(0x3000, 0x9000, 2000);
  GameState& s = m.s();
  s.flight.on_ground = 0;
  s.controls.site_selector = 1;
  site_action(m.g());
  // The aircraft's own position, so the site is now beneath it while the markers stay 108544 away
  // in z.
  s.world.landing_sites[1] = {12288, 36864};
  m.unproject_all();
  site_steering_step(m.g());
  EXPECT_EQ(s.world.objects[kSlotMarkerPoint].z, 145408u);
  expect_corners_around(s, 14336, 145408);
  EXPECT_EQ(s.messages.timer[kMsgOverGs], 15);  // over the home base
  m.place(14336, 145408, 2000);
  site_steering_step(m.g());
  EXPECT_EQ(s.messages.timer[kMsgOverGs], 0);
}

// The cue runs from the boresight to scanline 20 towards the site, its end kept in 92..228:
// the pixel just beyond its end stays as it was.
TEST(SiteSteering, CueTowardsTheMarkerPoint) {
  // Offsets up to 69 are used as they are (160 - 69 = 91); from 70 on the end sits 68 from the
  // centre, so 70 ends at 228, one pixel short of where 69 does. Unprojected, the cue goes
  // straight up to scanline 35.
  struct Case {
    int16_t sx;
    bool projected;
    int end_x, end_y;
    int beyond_x, beyond_y;
  } cases[] = {{-20, true, 140, 20, 139, 20}, {-70, true, 92, 20, 91, 20},
               {-69, true, 91, 20, 90, 20},   {69, true, 229, 20, 230, 20},
               {70, true, 228, 20, 229, 20},  {500, true, 228, 20, 229, 20},
               {0, false, 160, 35, 160, 34}};
  for (const Case& c : cases) {
    MapGame m(0x3000, 0x9000, 2000);
    m.unproject_all();
    if (c.projected) m.project(kSlotMarkerPoint, -30, c.sx, 20000, 0);
    // A background of 3 makes the cue's 0 pixels stand out.
    for (int y = 0; y < 110; ++y)
      for (int x = 0; x < 320; ++x) set_view_pixel(m.g().view, x, y, 3);
    site_steering_step(m.g());
    EXPECT_EQ(view_pixel(m.g().view, 160, 50), 0) << c.sx;
    EXPECT_EQ(view_pixel(m.g().view, c.end_x, c.end_y), 0) << c.sx;
    EXPECT_EQ(view_pixel(m.g().view, c.end_x, c.end_y - 1), 3) << c.sx;
    EXPECT_EQ(view_pixel(m.g().view, c.beyond_x, c.beyond_y), 3) << c.sx;
  }
}

TEST(ViewLine, BresenhamEndsIncludedAndConnected) {
  MapGame m;
  for (int y = 0; y < 110; ++y)
    for (int x = 0; x < 320; ++x) set_view_pixel(m.g().view, x, y, 3);
  clear_line_in_view(m.g(), 160, 50, 92, 20);  // 68 across, 30 up: 69 pixels
  int n = 0;
  for (int y = 0; y < 110; ++y)
    for (int x = 0; x < 320; ++x) n += view_pixel(m.g().view, x, y) == 0;
  EXPECT_EQ(n, 69);
  // One pixel in each of the 69 columns accounts for the whole count, so none lies outside the
  // line's box.
  for (int x = 92; x <= 160; ++x) {
    int in_column = 0;
    for (int y = 20; y <= 50; ++y) in_column += view_pixel(m.g().view, x, y) == 0;
    EXPECT_EQ(in_column, 1) << x;
  }
}

}  // namespace
}  // namespace vex
