#include <gtest/gtest.h>

#include "vex/platform/machine/screen_fit.h"

namespace vex {
namespace {

TEST(ScreenFit, TheFourThreeShapeAtAnyWindowSize) {
  struct Case {
    int w, h;
    FitRect r;
    int kx, ky;
  } cases[] = {
      {960, 720, {0, 0, 960, 720}, 3, 4},  // scale 3: sharp 3x across, 4x down then a little less
      {320, 240, {0, 0, 320, 240}, 1, 2},
      {1000, 600, {100, 0, 800, 600}, 3, 3},     // wide window: bars left and right
      {640, 1000, {0, 260, 640, 480}, 2, 3},     // tall window: bars above and below
      {1920, 1080, {240, 0, 1440, 1080}, 5, 6},  // a full-HD screen
      {1600, 1200, {0, 0, 1600, 1200}, 5, 6},    // exactly whole factors both ways
      {0, 0, {0, 0, 0, 0}, 1, 1},
  };
  for (const Case& c : cases) {
    const FitRect r = fit_screen(c.w, c.h);
    EXPECT_EQ(r.x, c.r.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.r.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.w, c.r.w) << c.w << "x" << c.h;
    EXPECT_EQ(r.h, c.r.h) << c.w << "x" << c.h;
    int kx = 0, ky = 0;
    prescale_factors(r, &kx, &ky);
    EXPECT_EQ(kx, c.kx) << c.w << "x" << c.h;
    EXPECT_EQ(ky, c.ky) << c.w << "x" << c.h;
    // The sharp step never falls short of the target: the smooth step only shrinks.
    EXPECT_GE(kx * kScreenW, r.w);
    EXPECT_GE(ky * kScreenH, r.h);
  }
}

TEST(ScreenFit, DefaultScaleIsTheLargestWholeScaleThatFits) {
  EXPECT_EQ(default_window_scale(1920, 1040), 4);  // 1280 x 960 fits below a title bar
  EXPECT_EQ(default_window_scale(1280, 1024), 4);
  EXPECT_EQ(default_window_scale(1280, 760), 2);  // 960 x 720 would leave no room for the title bar
  EXPECT_EQ(default_window_scale(3840, 2160), 8);
  EXPECT_EQ(default_window_scale(300, 200), 1);  // never below 1
}

}  // namespace
}  // namespace vex
