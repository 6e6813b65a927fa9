#include "vex/render/terrain.h"
#include "vex/game.h"
#include "vex/render/draw2d.h"
#include "vex/render/fixmath.h"
#include "vex/render/polyfill.h"
#include "vex/render/sky.h"
#include "vex/world/objects.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/fixture.h"

namespace vex {
namespace {

constexpr uint32_t kWestPeakX = 0xA000, kWestPeakZ = 0x8800;
constexpr uint32_t kEastPeakX = 0xD000, kEastPeakZ = 0x7800;

void place(test::TestGame& t, uint32_t x, uint32_t z, uint16_t altitude, uint16_t heading = 0) {
  OwnAircraft& a = t.s().aircraft;
  a.pos_x = x;
  a.pos_z = z;
  a.altitude = altitude;
  a.heading = heading;
  build_view_matrix(t.g());
}

// One frame of sky and terrain.
void terrain_frame(test::TestGame& t) {
  draw_sky(t.g());
  draw_terrain(t.g());
}

int count_colour(const Game& g, int colour) {
  int n = 0;
  for (int y = 0; y < 110; ++y)
    for (int x = 0; x < 320; ++x) n += view_pixel(g.view, x, y) == colour;
  return n;
}

TEST(Terrain, PlacementAtTheCornerAhead) {
  struct Case {
    uint16_t grid_x, grid_z, heading;
    uint16_t want_x, want_z;
  } cases[] = {
      {5, 0, 0x4000, 8, 0},  // heading 090: east and on
      {5, 0, 0xC000, 4, 0},  // heading 270
      {8, 0, 0x4000, 8, 0},  // exactly on a multiple of 4: stays whatever the heading
      {8, 0, 0xC000, 8, 0},      {0, 5, 0x0000, 0, 8},  // north
      {0, 5, 0x8000, 0, 4},                             // south
      {0, 5, 0x4000, 0, 4},                             // due east has no northward component
      {0, 5, 0xF000, 0, 8},                             // north-west
      {7, 6, 0x2000, 8, 8},                             // north-east
      {0xFFFE, 0, 0x4000, 0, 0},                        // the grid wraps with the 16-bit map units
  };
  for (const Case& c : cases) {
    test::TestGame t;
    place(t, uint32_t(c.grid_x) << 16 | 0x1234, uint32_t(c.grid_z) << 16 | 0x4321, 500, c.heading);
    place_mountains(t.g());
    const MountainVertex* v = t.s().terrain.vertices;
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(v[i].x >> 16, c.want_x) << c.grid_x << "," << c.grid_z << " heading " << c.heading;
      EXPECT_EQ(v[i].z >> 16, c.want_z) << c.grid_x << "," << c.grid_z << " heading " << c.heading;
    }
  }
  // The constant low words and heights.
  test::TestGame t;
  place(t, 0, 0, 500);
  place_mountains(t.g());
  const MountainVertex* v = t.s().terrain.vertices;
  EXPECT_EQ(v[0].x, kWestPeakX);
  EXPECT_EQ(v[0].z, kWestPeakZ);
  EXPECT_EQ(v[0].y, 1536);
  EXPECT_EQ(v[3].z, 0x6800u);
  EXPECT_EQ(v[4].x, kEastPeakX);
  EXPECT_EQ(v[4].z, kEastPeakZ);
  EXPECT_EQ(v[5].x, 0xB800u);
  EXPECT_EQ(v[7].y, 64);
}

TEST(Terrain, PlacementMovesThePeaksOfTheObjectTableWithThePair) {
  test::TestGame t;
  restore_world(t.g());
  place(t, 5u << 16, 6u << 16, 500, 0x2000);  // north-east: the pair at corner (8, 8)
  place_mountains(t.g());
  const WorldObject& west = t.s().world.objects[kSlotTerrainFirst];
  const WorldObject& east = t.s().world.objects[kSlotTerrainFirst + 1];
  EXPECT_EQ(west.x, (8u << 16) | kWestPeakX);
  EXPECT_EQ(west.z, (8u << 16) | kWestPeakZ);
  EXPECT_EQ(east.x, (8u << 16) | kEastPeakX);
  EXPECT_EQ(east.z, (8u << 16) | kEastPeakZ);
}

TEST(Terrain, CollisionTable) {
  EXPECT_EQ(collision_bounds(0).u_min, 0);
  EXPECT_EQ(collision_bounds(0).u_max, 12288);
  EXPECT_EQ(collision_bounds(0).w_max, 12288);
  EXPECT_EQ(collision_bounds(3).u_min, 576);
  EXPECT_EQ(collision_bounds(3).w_min, 384);
  EXPECT_EQ(collision_bounds(23).u_max, 12288 - 192 * 23);
  EXPECT_EQ(collision_bounds(23).w_max, 12288 - 256 * 23);
}

TEST(Terrain, Collisions) {
  struct Case {
    const char* name;
    int mountain;
    uint32_t x, z;
    uint16_t altitude;
    bool warning, crash;
  } cases[] = {
      // Over the west mountain's square at 1000, 256 in from its west side: outside the
      // shrunken cross-section there.
      {"low over the square", kMountainWest, kWestPeakX - 0x1800 + 0x100, kWestPeakZ, 1000, true,
       false},
      // Altitude 200 (k = 3) over the peak: u' - u_min = 5568, w - w_min = 3712.
      {"into the west peak", kMountainWest, kWestPeakX, kWestPeakZ, 200, true, true},
      {"into the east peak", kMountainEast, kEastPeakX, kEastPeakZ, 200, true, true},
      {"at peak height", kMountainWest, kWestPeakX, kWestPeakZ, 1536, false, false},
      {"just below the peak", kMountainWest, kWestPeakX, kWestPeakZ, 1535, true, true},
      {"east of the square", kMountainWest, kWestPeakX + 0x1800, kWestPeakZ, 200, false, false},
      {"west edge of the square", kMountainWest, kWestPeakX - 0x1800, kWestPeakZ, 200, true, false},
      {"north of the square", kMountainWest, kWestPeakX, kWestPeakZ + 0x1000, 200, false, false},
      {"south of the square", kMountainWest, kWestPeakX, kWestPeakZ - 0x2001, 200, false, false},
      // Just inside the broad base edge, at ground level, on the centre line.
      {"west broad edge", kMountainWest, kWestPeakX, kWestPeakZ + 0x0F00, 64, true, true},
      {"east broad edge", kMountainEast, kEastPeakX, kEastPeakZ - 0x0F00, 64, true, true},
      // Towards the apex the sides close in: 0x1000 from the centre line is outside.
      {"beside the apex", kMountainWest, kWestPeakX - 0x1000, kWestPeakZ - 0x1C00, 64, true, false},
  };
  for (const Case& c : cases) {
    test::TestGame t;
    place(t, c.x, c.z, c.altitude);
    place_mountains(t.g());
    check_mountain_collision(t.g(), c.mountain);
    EXPECT_EQ(t.s().messages.timer[kMsgCollision], c.warning ? kCollisionWarningFrames : 0)
        << c.name;
    EXPECT_EQ(t.s().shell.crash_reason, c.crash ? kCrashMountain : 0) << c.name;
  }
  // A running warning is not restarted.
  test::TestGame t;
  place(t, kWestPeakX, kWestPeakZ, 1000);
  place_mountains(t.g());
  t.s().messages.timer[kMsgCollision] = 7;
  check_mountain_collision(t.g(), kMountainWest);
  EXPECT_EQ(t.s().messages.timer[kMsgCollision], 7);
}

TEST(Terrain, FrameTestsBothMountains) {
  test::TestGame t;
  place(t, kEastPeakX, kEastPeakZ, 300);
  terrain_frame(t);
  EXPECT_EQ(t.s().shell.crash_reason, kCrashMountain);
  EXPECT_EQ(t.s().messages.timer[kMsgCollision], kCollisionWarningFrames);
}

TEST(Terrain, NothingAtOrAboveTheCloudBase) {
  test::TestGame t;
  place(t, kWestPeakX, kWestPeakZ, 10000);
  std::memset(&t.g().view, 0x1B, sizeof(ViewBuffer));
  const ViewBuffer before = t.g().view;
  draw_terrain(t.g());
  EXPECT_EQ(t.s().terrain.vertices[0].x, 0u);  // not placed
  EXPECT_EQ(t.s().messages.timer[kMsgCollision], 0);
  EXPECT_EQ(std::memcmp(&before, &t.g().view, sizeof(ViewBuffer)), 0);
}

TEST(Terrain, HiddenMountainsAndTheBombFlash) {
  for (int which = 0; which < 2; ++which) {
    test::TestGame t;
    if (which == 0) t.s().menu.hide_mountains = 0xFF;
    else t.s().weapons.impact_delay = 5;
    place(t, kWestPeakX, kWestPeakZ, 1000);  // low over the west peak, inside its square
    terrain_frame(t);
    EXPECT_EQ(t.g().render.polygon_id, 0) << which;
    EXPECT_EQ(t.s().messages.timer[kMsgCollision], 0) << which;
    // Placement still runs and the runs are still written out (sky and ground, or white).
    EXPECT_EQ(t.s().terrain.vertices[0].x, kWestPeakX);
    EXPECT_EQ(count_colour(t.g(), 0), 0) << which;
    EXPECT_EQ(t.g().render.pool_next, kFirstPoolRun);
    EXPECT_EQ(count_colour(t.g(), 3), which == 1 ? 320 * 110 : 0);
  }
}

// From the south at a distance both mountains are wholly in view.
TEST(Terrain, BelowThePeaksTheFarFaceIsLeftOut) {
  struct Case {
    uint16_t altitude;
    int polygons;
  } cases[] = {{400, 4}, {1000, 4}, {1535, 4}, {1536, 6}, {2500, 6}};
  for (const Case& c : cases) {
    test::TestGame t;
    place(t, kWestPeakX, 0, c.altitude);
    terrain_frame(t);
    EXPECT_EQ(t.g().render.polygon_id, c.polygons) << c.altitude;
    EXPECT_GT(count_colour(t.g(), 0), 50) << c.altitude;  // outlines and the black stripes
    EXPECT_EQ(t.g().render.pool_next, kFirstPoolRun);
    EXPECT_EQ(t.s().shell.crash_reason, 0);
  }
}

TEST(Terrain, MountainPartlyBehindTheEyeIsClippedAndDrawn) {
  test::TestGame t;
  // Over the west mountain's southern part, heading north: its apex corner is behind.
  place(t, kWestPeakX, 0x7000, 1000);
  terrain_frame(t);
  EXPECT_EQ(t.s().shell.crash_reason, 0);
  EXPECT_EQ(t.s().terrain.behind_count, 1);  // the west mountain, drawn last from here
  EXPECT_GE(t.g().render.polygon_id, 1);
  EXPECT_GT(count_colour(t.g(), 0), 0);
}

TEST(Terrain, FartherMountainIsPaintedFirst) {
  // Looking along the x axis the two mountains overlap on screen. The nearer one, painted
  // last, must show exactly as it does on its own.
  struct Case {
    uint32_t x;
    uint16_t heading;
    int nearer;
  } cases[] = {{0xB800 + 0x9000, 0xC000, kMountainEast}, {0xB800 - 0x9000, 0x4000, kMountainWest}};
  for (const Case& c : cases) {
    test::TestGame plain, alone, both;
    for (test::TestGame* t : {&plain, &alone, &both}) place(*t, c.x, 0x8000, 800, c.heading);
    draw_sky(plain.g());
    output_runs(plain.g());
    draw_sky(alone.g());
    place_mountains(alone.g());
    draw_mountain(alone.g(), c.nearer);
    output_runs(alone.g());
    terrain_frame(both);
    int nearer_pixels = 0, farther_pixels = 0;
    for (int y = 0; y < 110; ++y)
      for (int x = 0; x < 320; ++x) {
        const int p = view_pixel(plain.g().view, x, y);
        const int a = view_pixel(alone.g().view, x, y);
        const int b = view_pixel(both.g().view, x, y);
        if (a != p) {
          ++nearer_pixels;
          ASSERT_EQ(b, a) << x << "," << y;
        } else if (b != p) {
          ++farther_pixels;
        }
      }
    EXPECT_GT(nearer_pixels, 100);
    EXPECT_GT(farther_pixels, 20);  // the farther one shows beside it
  }
}

}  // namespace
}  // namespace vex
