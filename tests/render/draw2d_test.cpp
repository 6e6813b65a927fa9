#include "vex/render/draw2d.h"
#include "vex/game.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/machine.h"
#include "vex/render/builtin_pictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/fixture.h"

namespace vex {
namespace {

// Fills the screen with a byte pattern that holds every pixel value in every position.
void fill_pattern(uint8_t* screen) {
  for (int i = 0; i < kScreenBytes; ++i) screen[i] = static_cast<uint8_t>(i * 37 + (i >> 8));
}

TEST(Draw2d, PixelAddressing) {
  struct Case {
    int x, y, offset, shift;
  } cases[] = {{0, 0, 0, 6},
               {5, 1, kOddBank + 1, 4},
               {162, 50, 25 * 80 + 40, 2},
               {3, 2, 80, 0},
               {319, 199, kOddBank + 99 * 80 + 79, 0}};
  for (const Case& c : cases) {
    test::TestGame t;
    set_screen_pixel(t.m().screen, c.x, c.y, 2);
    EXPECT_EQ(t.m().screen[c.offset], 2 << c.shift) << c.x << "," << c.y;
    EXPECT_EQ(screen_pixel(t.m().screen, c.x, c.y), 2);
    if (c.y < kViewLines) {
      set_view_pixel(t.g().view, c.x, c.y, 3);
      const uint8_t* bank = (c.y & 1) ? t.g().view.odd_bank : t.g().view.even_bank;
      EXPECT_EQ(bank[c.offset & 0x1FFF], 3 << c.shift);
      EXPECT_EQ(view_pixel(t.g().view, c.x, c.y), 3);
    }
  }
  EXPECT_EQ(colour_byte(2), 0xAA);
  EXPECT_EQ(colour_word(1), 0x5555);
}

// Out-of-range coordinates behave alike in every build: the screen address wraps at 16 KiB,
// a view pixel outside the view is not drawn and reads 0.
TEST(Draw2d, OutOfRangePixelsWrapOnTheScreenAndMissTheView) {
  test::TestGame t;
  set_screen_pixel(t.m().screen, 0, 410, 3);  // even line 410: 205 * 80 = 16400 wraps to 16
  EXPECT_EQ(t.m().screen[16], 3 << 6);
  EXPECT_EQ(screen_pixel(t.m().screen, 0, 410), 3);
  const std::vector<uint8_t> before(
      reinterpret_cast<const uint8_t*>(&t.g().view),
      reinterpret_cast<const uint8_t*>(&t.g().view) + sizeof(ViewBuffer));
  for (auto [x, y] : {std::pair{-1, 0}, std::pair{320, 5}, std::pair{0, -1}, std::pair{4, 110}}) {
    set_view_pixel(t.g().view, x, y, 3);
    EXPECT_EQ(view_pixel(t.g().view, x, y), 0) << x << "," << y;
  }
  EXPECT_EQ(0, std::memcmp(before.data(), &t.g().view, sizeof(ViewBuffer)));
}

TEST(Draw2d, FillScreenCoversBothBanks) {
  test::TestGame t;
  std::memset(t.m().screen, 0x1B, kScreenBytes);
  fill_screen(t.g(), 2);
  for (int i = 0; i < kBankBytes; ++i) {
    ASSERT_EQ(t.m().screen[i], 0xAA) << i;
    ASSERT_EQ(t.m().screen[kOddBank + i], 0xAA) << i;
  }
}

TEST(Draw2d, ClearTextPanelIsColourOneInsideOnly) {
  test::TestGame t;
  fill_pattern(t.m().screen);
  uint8_t before[kScreenBytes];
  std::memcpy(before, t.m().screen, kScreenBytes);
  clear_text_panel(t.g());
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool inside = y >= 68 && y <= 175 && x >= 28 && x <= 291;
      const uint8_t want = inside ? 1 : screen_pixel(before, x, y);
      ASSERT_EQ(screen_pixel(t.m().screen, x, y), want) << x << "," << y;
    }
}

TEST(Draw2d, SwapColoursRect) {
  test::TestGame t;
  uint8_t* s = t.m().screen;
  // A damage lamp: top at 191, left edge 484 half-pixels (byte column 60), 8 lines, 4 bytes.
  fill_pattern(s);
  s[screen_offset(191, 60)] = 0x1B;
  uint8_t before[kScreenBytes];
  std::memcpy(before, s, kScreenBytes);
  swap_colours_rect(t.g(), 191, 484, 8, 4);
  EXPECT_EQ(s[screen_offset(191, 60)], 0x27);
  swap_colours_rect(t.g(), 191, 484, 8, 4);
  EXPECT_EQ(0, std::memcmp(before, s, kScreenBytes));

  // Boxes of whole words, of a word and a few bytes, and of single bytes, from the top line
  // to the bottom one: colours 1 and 2 exchange inside, nothing changes outside.
  struct Box {
    int top, left_half, height, width;
  };
  for (const Box b : {Box{191, 484, 8, 4}, Box{0, 0, 3, 1}, Box{10, 8, 5, 6}, Box{150, 584, 7, 7},
                      Box{196, 0, 4, 80}}) {
    fill_pattern(s);
    std::memcpy(before, s, kScreenBytes);
    swap_colours_rect(t.g(), b.top, b.left_half, b.height, b.width);
    const int left = (b.left_half >> 3) * 4;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        const int v = screen_pixel(before, x, y);
        const bool inside =
            y >= b.top && y < b.top + b.height && x >= left && x < left + 4 * b.width;
        const int want = inside && (v == 1 || v == 2) ? 3 - v : v;
        ASSERT_EQ(screen_pixel(s, x, y), want) << x << "," << y << " box at " << b.top;
      }
  }
}

// A machine that notes how much of the picture has been wiped in at every wait.
class WipeWatcher : public HeadlessMachine {
 public:
  using HeadlessMachine::HeadlessMachine;
  void wait_us(uint64_t us) override {
    int rows = 0;
    while (rows < 100 &&
           std::memcmp(screen + rows * 80, mission_picture + kBankBytes + rows * 80, 80) == 0 &&
           std::memcmp(screen + kOddBank + rows * 80, mission_picture + rows * 80, 80) == 0)
      ++rows;
    shown_rows.push_back(rows);
    HeadlessMachine::wait_us(us);
  }
  void wait_until_us(uint64_t deadline_us) override { Machine::wait_until_us(deadline_us); }
  std::vector<int> shown_rows;
};

TEST(Draw2d, RevealWipesThePictureInFromTheTop) {
  MachineOptions o;
  o.headless = true;
  WipeWatcher m(o);
  m.throw_on_quit = true;
  auto g = std::make_unique<Game>();
  g->m = &m;
  // Start from the picture's complement, so every byte still to come differs.
  std::memset(m.screen, 0xEE, kScreenBytes);
  for (int i = 0; i < kBankBytes; ++i) {
    m.screen[i] = static_cast<uint8_t>(~mission_picture[kBankBytes + i]);
    m.screen[kOddBank + i] = static_cast<uint8_t>(~mission_picture[i]);
  }
  const uint64_t t0 = m.now_us();
  reveal_full_picture(*g);
  // 51 steps with a wait between each: two more rows per bank every step, half a second.
  ASSERT_EQ(m.shown_rows.size(), 50u);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(m.shown_rows[i], 2 * i) << i;
  EXPECT_EQ(m.now_us() - t0, 500000u);
  // The whole picture is on screen, odd block stored first; the bytes past each bank stay.
  EXPECT_EQ(0, std::memcmp(m.screen, mission_picture + kBankBytes, kBankBytes));
  EXPECT_EQ(0, std::memcmp(m.screen + kOddBank, mission_picture, kBankBytes));
  EXPECT_EQ(m.screen[kBankBytes], 0xEE);
  EXPECT_EQ(m.screen[kOddBank + kBankBytes], 0xEE);
}

}  // namespace
}  // namespace vex
