// The full-screen pictures where the game relies on them: the cockpit window and its mask,
// the panel areas the instruments draw into, the lamps, and the boxes the menus highlight.
#include "vex/platform/display.h"
#include "vex/render/builtin_pictures.h"
#include "vex/render/draw2d.h"
#include "vex/render/font.h"
#include "vex/render/font_data.h"
#include "vex/render/view_buffer.h"

#include <gtest/gtest.h>

#include "tests/fixture.h"
#include "tools/picture_font.h"

namespace vex {
namespace {

constexpr int kBlock = 8000;

// Pixel (x, y) of a picture as stored (its even or odd block first).
uint8_t stored_pixel(const uint8_t* picture, bool odd_first, int x, int y) {
  const int block = (y & 1) ^ (odd_first ? 1 : 0);
  const uint8_t b = picture[block * kBlock + (y >> 1) * 80 + (x >> 2)];
  return static_cast<uint8_t>((b >> pixel_shift(x)) & 3);
}
uint8_t mask_at(int x, int y) { return stored_pixel(cockpit_mask, false, x, y); }
uint8_t frame_at(int x, int y) { return stored_pixel(cockpit_picture, false, x, y); }

struct Rect {
  int x0, y0, x1, y1;  // pixels, inclusive
  const char* what;
};

// The screen after one of the game's picture operations.
struct Shown {
  test::TestGame t;
  explicit Shown(void (*show)(Game&)) { show(t.g()); }
  uint8_t at(int x, int y) { return screen_pixel(t.m().screen, x, y); }
  int count(const Rect& r, uint8_t colour) {
    int n = 0;
    for (int y = r.y0; y <= r.y1; ++y)
      for (int x = r.x0; x <= r.x1; ++x) n += at(x, y) == colour;
    return n;
  }
  int area(const Rect& r) { return (r.x1 - r.x0 + 1) * (r.y1 - r.y0 + 1); }
};

TEST(Pictures, ArtworkLettersWithTheGamesFont) {
  for (int g = 0; g < kGlyphCount; ++g)
    for (int r = 0; r < 6; ++r) {
      const uint8_t row = (r & 1) ? font_odd[3 * g + r / 2] : font_even[3 * g + r / 2];
      const uint32_t mask = (picture_tool::kSmallGlyphRows[g] >> (4 * (5 - r))) & 0xF;
      uint8_t expect = 0;
      for (int i = 0; i < 4; ++i)
        if (mask & (8u >> i)) expect |= static_cast<uint8_t>((g == 44 ? 1 : 3) << (6 - 2 * i));
      EXPECT_EQ(row, expect) << "glyph " << g << " row " << r;
    }
  for (int k = 0; k < kIconCount; ++k)
    for (int r = 0; r < 8; ++r) {
      const uint8_t row = (r & 1) ? icon_odd[4 * k + r / 2] : icon_even[4 * k + r / 2];
      uint8_t expect = 0;
      for (int i = 0; i < 4; ++i)
        expect |= static_cast<uint8_t>(((kIconRows[k][r] >> (4 * (3 - i))) & 3) << (6 - 2 * i));
      EXPECT_EQ(row, expect) << "icon " << k << " row " << r;
    }
}

TEST(Pictures, EveryPictureIsDrawnAndDistinct) {
  const uint8_t* pictures[] = {cockpit_picture, cockpit_mask, menu_picture, mission_picture,
                               mission_complete_picture};
  for (int i = 0; i < 5; ++i) {
    int set = 0;
    for (int k = 0; k < kFullPictureBytes; ++k) set += pictures[i][k] != 0;
    EXPECT_GT(set, 1500) << "picture " << i;
    for (int j = 0; j < i; ++j) {
      int same = 0;
      for (int k = 0; k < kFullPictureBytes; ++k) same += pictures[i][k] == pictures[j][k];
      EXPECT_LT(same, kFullPictureBytes) << "pictures " << i << " and " << j;
    }
  }
}

TEST(CockpitMask, ViewShowsOnlyWhereTheFrameIsClear) {
  // (view AND mask) OR frame: an open mask pixel must carry no frame colour, and a mask pixel
  // is either wholly open or wholly closed. Below the window the mask is closed.
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const uint8_t m = mask_at(x, y);
      ASSERT_TRUE(m == 0 || m == 3) << x << "," << y;
      if (m == 3) {
        ASSERT_LT(y, kViewLines) << x << "," << y;
        ASSERT_EQ(frame_at(x, y), 0) << x << "," << y;
      }
    }
}

TEST(CockpitMask, OpenOverTheWindscreenClosedOnTheFrame) {
  struct Case {
    int x, y;
    bool open;
    const char* what;
  } cases[] = {
      {160, 25, true, "windscreen above the boresight"},
      {160, 80, true, "windscreen below it"},
      {70, 30, true, "windscreen left of the display"},
      {250, 30, true, "windscreen right"},
      {8, 80, true, "left side window"},
      {311, 80, true, "right side window"},
      {160, 0, true, "top of the view"},
      {15, 10, false, "left pillar at the top"},
      {40, 50, false, "left pillar"},
      {68, 95, false, "left pillar at the coaming"},
      {304, 10, false, "right pillar at the top"},
      {279, 50, false, "right pillar"},
      {251, 95, false, "right pillar at the coaming"},
      {5, 105, false, "coaming left"},
      {160, 104, false, "coaming centre"},
      {314, 105, false, "coaming right"},
      {160, 109, false, "last window line"},
  };
  for (const Case& c : cases) EXPECT_EQ(mask_at(c.x, c.y), c.open ? 3 : 0) << c.what;
}

TEST(CockpitPicture, BoresightRingWithBarsAtTheCentre) {
  // The ring's middle is open, its rim and the bars each side are frame; the roll dashes
  // (7 to 10 pixels out) fall on open view between the ring and the bars.
  EXPECT_EQ(mask_at(160, 50), 3);
  for (auto [x, y] : {std::pair{156, 50}, {164, 50}, {160, 47}, {160, 53}}) {
    EXPECT_EQ(mask_at(x, y), 0) << x << "," << y;
    EXPECT_EQ(frame_at(x, y), 0) << x << "," << y;
  }
  for (int d = 7; d <= 10; ++d) {
    EXPECT_EQ(mask_at(160 + d, 50), 3) << d;
    EXPECT_EQ(mask_at(160 - d, 50), 3) << d;
    EXPECT_EQ(mask_at(160, 50 - d), 3) << d;
  }
  for (int d = 12; d <= 19; ++d) {
    EXPECT_EQ(mask_at(160 + d, 50), 0) << d;
    EXPECT_EQ(mask_at(160 - d, 50), 0) << d;
  }
}

TEST(CockpitPicture, HeadUpDisplayScaleMarksEveryTenLines) {
  // The marks lie between the vertical-speed pointer (pixels 112-119) and the airspeed
  // pointer (132-139); the scanlines between marks stay open.
  for (int y = 10; y <= 90; y += 10) {
    EXPECT_EQ(mask_at(125, y), 0) << y;
    EXPECT_EQ(mask_at(125, y + 5), 3) << y;
  }
  for (int y = 8; y <= 101; ++y)
    for (int x : {112, 115, 119, 132, 135, 139})
      EXPECT_EQ(mask_at(x, y), y <= 98 ? 3 : 0) << x << "," << y;
}

TEST(CockpitPicture, PanelAreasTheGameDrawsIntoAreBlack) {
  // Bars are drawn and cleared, dots set, toggled and cleared, text stored in whole cells:
  // all of it over black.
  Shown s(show_cockpit_picture);
  const Rect black[] = {
      {96, 121, 223, 185, "map"},
      {244, 132, 299, 145, "message window"},
      {248, 146, 249, 178, "missile altitude bar and its mark"},
      {291, 146, 292, 178, "fighter altitude bar and its mark"},
      {268, 161, 272, 167, "radar blip centres"},
      {32, 136, 35, 167, "throttle bar"},
      {72, 136, 75, 167, "fuel bar"},
      {48, 142, 55, 149, "nozzle arrow"},
      {56, 150, 63, 157, "undercarriage lamp"},
      {56, 160, 63, 167, "flaps lamp"},
      {56, 170, 63, 177, "brake lamp"},
  };
  for (const Rect& r : black) EXPECT_EQ(s.count(r, 0), s.area(r)) << r.what;
  // The left display is a black screen with a few labels and the bar frames, which sit
  // just outside the bars.
  const Rect left{24, 132, 79, 180, "left display"};
  EXPECT_GT(s.count(left, 0), s.area(left) * 3 / 4);
  for (int y = 136; y <= 167; ++y)
    for (int x : {31, 36, 71, 76}) EXPECT_NE(s.at(x, y), 0) << x << "," << y;
}

TEST(CockpitPicture, LampsLightWhenTheirCellIsToggled) {
  // Landing-site lamps at half-pixel columns 40, 72, 108, 132 and damage lamps at 484 + 32 n,
  // each 4 bytes by 8 scanlines from scanline 191: toggling a cell visibly changes its face.
  const int lamps[] = {40, 72, 108, 132, 484, 516, 548, 580};
  for (int half : lamps) {
    Shown s(show_cockpit_picture);
    uint8_t before[8][16];
    const int x0 = (half >> 3) * 4;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) before[y][x] = s.at(x0 + x, 191 + y);
    swap_colours_rect(s.t.g(), 191, half, 8, 4);
    int changed = 0;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) changed += s.at(x0 + x, 191 + y) != before[y][x];
    EXPECT_GE(changed, 60) << "lamp at " << half;
  }
  // Sites 2 and 3 share byte column 16: nothing there changes, so each lamp lights alone.
  Shown s(show_cockpit_picture);
  const Rect shared{64, 191, 67, 198, "shared column"};
  EXPECT_EQ(s.count(shared, 1) + s.count(shared, 2), 0);
}

TEST(MenuPicture, TitleBoxIsBlackInside) {
  Shown s(show_menu_picture);
  const Rect box{88, 14, 231, 45, "title box"};
  EXPECT_EQ(s.count(box, 0), s.area(box));
  EXPECT_NE(s.at(86, 12), 0);  // its frame
}

// Every pixel of a box's outline is red; inside it, just within the border, black; the
// game's highlight (swap 1 and 2, then invert) turns that inside light and leaves the border.
void expect_box(Shown& s, int top, int col, int width, int height, const char* what) {
  const int x0 = col * 4;
  const int x1 = (col + width) * 4 - 1;
  const int y1 = top + height - 1;
  int red = 0;
  for (int x = x0; x <= x1; ++x) red += (s.at(x, top) == 2) + (s.at(x, y1) == 2);
  for (int y = top + 1; y < y1; ++y) red += (s.at(x0, y) == 2) + (s.at(x1, y) == 2);
  EXPECT_EQ(red, 2 * (x1 - x0 + 1) + 2 * (height - 2)) << what;
  EXPECT_EQ(s.at(x0 + 2, top + 1), 0) << what;
  EXPECT_EQ(s.at(x1 - 1, y1 - 1), 0) << what;
  screen_box_swap12(s.t.g(), top, col, width, height);
  screen_box_invert(s.t.g(), top, col, width, height);
  EXPECT_EQ(s.at(x0 + 2, top + 1), 3) << what;
  EXPECT_EQ(s.at(x0, top), 2) << what;
  screen_box_swap12(s.t.g(), top, col, width, height);
  screen_box_invert(s.t.g(), top, col, width, height);
}

TEST(MenuPicture, BoxesAtTheirPlaces) {
  struct Box {
    int top, col, width, height;
    const char* what;
  } boxes[] = {
      {68, 10, 20, 22, "MISSION"},
      {68, 30, 21, 22, "SHOW DEMO"},
      {68, 51, 20, 22, "PRODUCE DEMO"},
      {95, 10, 20, 22, "COMBAT"},
      {96, 30, 21, 22, "COMBAT PRACTICE"},
      {96, 51, 20, 22, "PRACTICE"},
      {137, 10, 20, 23, "PILOT"},
      {138, 30, 21, 23, "COMMANDER"},
      {138, 51, 20, 23, "ACE"},
  };
  Shown s(show_menu_picture);
  for (const Box& b : boxes) expect_box(s, b.top, b.col, b.width, b.height, b.what);
}

TEST(MissionPicture, TitleBoxAndTheSevenMissionBoxes) {
  Shown s(reveal_full_picture);
  const Rect box{88, 14, 231, 45, "title box"};
  EXPECT_EQ(s.count(box, 0), s.area(box));
  for (int i = 0; i < 7; ++i) {
    const std::string what = "mission " + std::to_string(i);
    expect_box(s, 71 + 15 * i, 10, 60, 12, what.c_str());
    // the title is lettered inside
    const Rect inside{60, 71 + 15 * i + 2, 276, 71 + 15 * i + 9, "title"};
    EXPECT_GT(s.count(inside, 3), 40) << what;
  }
}

}  // namespace
}  // namespace vex
