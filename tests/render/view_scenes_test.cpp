// Whole view frames from typical attitudes, through render_view and present_view, as the
// player sees them. Set VEX_VIEW_SHOTS to a directory to get each frame as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "tests/fixture.h"
#include "vex/game.h"
#include "vex/platform/display.h"
#include "vex/render/compose.h"
#include "vex/render/draw2d.h"
#include "vex/render/fixmath.h"

namespace vex {
namespace {

struct Scene {
  const char* name;
  uint32_t x, z;
  uint16_t altitude, heading, roll;
  int16_t pitch;
  bool inverted;
};

constexpr Scene kHome{"home", 0x3000, 0x9000, 64, 0x0000, 0, 0, false};
constexpr Scene kBank{"bank", 0x3000, 0x9000, 800, 0x4000, 0x2000, -30, false};
constexpr Scene kInverted{"inverted", 0x3000, 0x8000, 1200, 0x4000, 0x8000, 0, true};
constexpr Scene kClouds{"clouds", 0x3000, 0x9000, 12000, 0x4000, 0x1000, 15, false};
constexpr Scene kMountain{"mountain", 0xA000, 0xB800, 700, 0x8000, 0, -5, false};

// The screen pixel at (x, y).
int at(const test::TestGame& t, int x, int y) { return screen_pixel(t.machine->screen, x, y); }

void render(test::TestGame& t, const Scene& s) {
  Game& g = t.g();
  display_detect(g);
  display_init(g);
  set_flight_palette(g);
  show_cockpit_picture(g);
  OwnAircraft& a = t.s().aircraft;
  a.pos_x = s.x;
  a.pos_z = s.z;
  a.altitude = s.altitude;
  a.heading = s.heading;
  a.roll = static_cast<int16_t>(s.roll);
  a.pitch = s.pitch;
  t.s().flight.inverted = s.inverted ? 0xFF : 0;
  build_view_matrix(g);
  render_view(g);
  present_view(g);
  if (const char* dir = std::getenv("VEX_VIEW_SHOTS")) {
    EXPECT_TRUE(t.m().write_screenshot(std::string(dir) + "/view-" + s.name + ".png"));
  }
}

// Points of the windscreen clear of the pillars, the coaming and the head-up markings.
constexpr int kLeftX = 90, kRightX = 230, kHighY = 20, kLowY = 85;

TEST(ViewScenes, StandingAtHomeLookingNorth) {
  test::TestGame t;
  render(t, kHome);
  EXPECT_EQ(at(t, kLeftX, kHighY), 1);  // sky above
  EXPECT_EQ(at(t, kRightX, kHighY), 1);
  EXPECT_EQ(at(t, kLeftX, kLowY), 2);  // ground below
  EXPECT_EQ(at(t, kRightX, kLowY), 2);
  EXPECT_EQ(at(t, 160, 42), 0);  // roll dash above the boresight
  EXPECT_EQ(at(t, 168, 50), 0);  // and beside it, between the ring and the bar
  // The cockpit's boresight ring is centred where the level horizon crosses the view's
  // centre: sky on scanline 49, ground from 50, the ring's black sides around both.
  EXPECT_EQ(at(t, 160, 49), 1);
  EXPECT_EQ(at(t, 160, 50), 2);
  for (auto [x, y] : {std::pair{156, 50}, {164, 50}, {160, 47}, {160, 53}})
    EXPECT_EQ(at(t, x, y), 0) << x << "," << y;
  EXPECT_EQ(at(t, 145, 50), 0);  // the bars
  EXPECT_EQ(at(t, 175, 50), 0);
}

TEST(ViewScenes, ClimbingInA45DegreeBank) {
  test::TestGame t;
  render(t, kBank);
  // Left wing down: the ground rises towards the left.
  EXPECT_EQ(at(t, kLeftX, kHighY), 2);
  EXPECT_EQ(at(t, kRightX, kHighY), 1);
  EXPECT_EQ(at(t, kRightX, kLowY), 1);
}

TEST(ViewScenes, Inverted) {
  test::TestGame t;
  render(t, kInverted);
  EXPECT_EQ(at(t, kLeftX, kHighY), 2);  // ground overhead
  EXPECT_EQ(at(t, kLeftX, kLowY), 1);   // sky below
}

TEST(ViewScenes, AboveTheClouds) {
  test::TestGame t;
  render(t, kClouds);
  EXPECT_EQ(at(t, kLeftX, kLowY), 3);  // the white cloud floor
  EXPECT_EQ(at(t, kRightX, kHighY), 1);
  for (int y = 10; y < 90; ++y)
    for (int x = 130; x < 200; ++x) ASSERT_NE(at(t, x, y), 2) << x << "," << y;  // no ground
}

TEST(ViewScenes, CloseToAMountain) {
  test::TestGame t;
  render(t, kMountain);
  // The broad north face, white stripes on ground colour, fills the middle of the window.
  int white = 0, ground = 0;
  for (int y = 20; y < 45; ++y)
    for (int x = 135; x < 185; ++x) {
      white += at(t, x, y) == 3;
      ground += at(t, x, y) == 2;
    }
  EXPECT_GT(white, 300);
  EXPECT_GT(ground, 300);
  EXPECT_EQ(t.s().shell.crash_reason, 0);
}

}  // namespace
}  // namespace vex
