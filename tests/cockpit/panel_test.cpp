#include "vex/cockpit/panel.h"
#include "vex/cockpit/panel_pictures.h"
#include "vex/flight/aircraft.h"
#include "vex/flight/controls.h"
#include "vex/game.h"
#include "vex/platform/machine/machine.h"
#include "vex/render/draw2d.h"
#include "vex/render/font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/cockpit/page_key.h"
#include "tests/fixture.h"

namespace vex {
namespace {

uint8_t at(const test::TestGame& t, int y, int col) {
  return t.machine->screen[screen_offset(y, col)];
}

// Fills the whole screen with bytes that no instrument draws by chance.
void fill_screen_pattern(Machine& m) {
  for (int i = 0; i < kScreenBytes; ++i)
    m.screen[i] = static_cast<uint8_t>(i * 37 + (i >> 7) + 0x5B);
}

// Scanlines y..y+n-1 of one column, lowest last.
std::vector<uint8_t> column(const test::TestGame& t, int y, int col, int n) {
  std::vector<uint8_t> v;
  for (int i = 0; i < n; ++i) v.push_back(at(t, y + i, col));
  return v;
}

// How many of the scanlines 136..167 of a bar column carry the fill, checking that the bar
// is solid from the bottom (scanline 167) and empty above.
int bar_height(const test::TestGame& t, int col) {
  int h = 0;
  while (h < 32 && at(t, 167 - h, col) == 0xAA) ++h;
  for (int i = h; i < 32; ++i) EXPECT_EQ(at(t, 167 - i, col), 0) << "scanline " << 167 - i;
  return h;
}

// True when the picture of `lines` rows at `offset` is on the screen exactly at (y, col).
bool picture_at(const test::TestGame& t, int y, int col, int offset, int width, int lines) {
  for (int r = 0; r < lines; ++r)
    for (int b = 0; b < width; ++b)
      if (at(t, y + r, col + b) != panel_pictures[offset + r * width + b]) return false;
  return true;
}

bool all_zero(const test::TestGame& t, int y, int col, int width, int lines) {
  for (int r = 0; r < lines; ++r)
    for (int b = 0; b < width; ++b)
      if (at(t, y + r, col + b) != 0) return false;
  return true;
}

struct Panel : test::TestGame {
  Panel() {
    fill_screen_pattern(m());
    s().aircraft.panel_dirty = kDirtyInstruments;
    s().aircraft.cannon_rounds = 240;
    s().aircraft.missiles = 2;
    s().aircraft.bombs = 3;
    save_left_display(g());  // as the shell does at mission start
  }
  void update() { update_panel(g()); }
  void press_1() { vex::press_1(g()); }
};

TEST(Panel, BarHeightIsTheValueOverEight) {
  struct Case {
    uint8_t value;
    int lines;
  } cases[] = {{248, 31}, {4, 0}, {0, 0}, {8, 1}, {100, 12}};
  for (const Case& c : cases) {
    Panel p;
    p.s().aircraft.throttle = c.value;
    p.s().aircraft.fuel_fraction = 0xFFFF;  // no fuel unit is used up in this frame
    p.s().aircraft.fuel = static_cast<uint8_t>(248 - c.value);  // a different height beside it
    p.update();
    EXPECT_EQ(bar_height(p, 8), c.lines) << "throttle " << int(c.value);
    EXPECT_EQ(bar_height(p, 18), (248 - c.value) >> 3) << "fuel " << 248 - c.value;
    EXPECT_EQ(p.s().aircraft.panel_dirty, 0);
  }
}

TEST(Panel, FuelBarShowsTheFuelAfterThisFramesBurn) {
  Panel p;
  p.update();
  OwnAircraft& a = p.s().aircraft;
  a.throttle = 248;
  a.fuel = 8;
  a.fuel_fraction = 0;  // the next burn uses up a unit
  p.update();
  EXPECT_EQ(a.fuel, 7);
  EXPECT_EQ(bar_height(p, 18), 0);
}

TEST(Panel, InstrumentsAreDrawnOnlyWhenFlagged) {
  Panel p;
  p.update();
  p.s().aircraft.throttle = 200;
  p.s().aircraft.gear_up = 1;
  p.update();  // nothing flagged: the old pictures stay
  EXPECT_EQ(bar_height(p, 8), 0);
  const auto gear = column(p, 150, 14, 8);
  p.s().aircraft.panel_dirty = kDirtyThrottle;
  p.update();
  EXPECT_EQ(bar_height(p, 8), 25);
  EXPECT_EQ(column(p, 150, 14, 8), gear);
  p.s().aircraft.panel_dirty = kDirtyGear;
  p.update();
  EXPECT_NE(column(p, 150, 14, 8), gear);
}

TEST(Panel, LampsAndNozzleShowTheirIconPairs) {
  // An icon pair drawn by the panel must equal the same pair drawn directly.
  auto pair_matches = [](test::TestGame& p, int y, int col, int icon) {
    test::TestGame ref;
    draw_icon(ref.g(), y, col, icon);
    draw_icon(ref.g(), y, col + 1, icon + 1);
    for (int c = 0; c < 2; ++c) {
      if (column(ref, y, col + c, 8) != column(p, y, col + c, 8)) return false;
    }
    return true;
  };
  struct Case {
    uint8_t gear_up, flaps, brakes, nozzle;
    int gear_icon, flaps_icon, brake_icon, nozzle_icon;
  } cases[] = {
      {0, 0, 0, 0, 6, 6, 6, 2},
      {1, 0xFF, 1, 90, 8, 8, 8, 0},
      {0, 0xFF, 0, 45, 6, 8, 6, 4},
  };
  for (const Case& c : cases) {
    Panel p;
    OwnAircraft& a = p.s().aircraft;
    a.gear_up = c.gear_up;
    a.flaps = c.flaps;
    a.brakes = c.brakes;
    a.nozzle_angle = c.nozzle;
    p.update();
    EXPECT_TRUE(pair_matches(p, 150, 14, c.gear_icon)) << "undercarriage";
    EXPECT_TRUE(pair_matches(p, 160, 14, c.flaps_icon)) << "flaps";
    EXPECT_TRUE(pair_matches(p, 170, 14, c.brake_icon)) << "brakes";
    EXPECT_TRUE(pair_matches(p, 142, 12, c.nozzle_icon)) << "nozzle " << int(c.nozzle);
  }
}

TEST(Panel, StoresPageShowsOutlineStoresAndRounds) {
  Panel p;
  p.update();
  p.press_1();
  p.update();
  EXPECT_TRUE(picture_at(p, 136, 6, kPicOutlineLeft, 5, 16));  // above the rounds bars
  EXPECT_TRUE(picture_at(p, 136, 16, kPicOutlineRight, 4, 40));
  EXPECT_TRUE(picture_at(p, 136, 11, kPicMissile, 5, 8));
  EXPECT_TRUE(picture_at(p, 168, 11, kPicMissile, 5, 8));
  for (int y : {144, 152, 160}) EXPECT_TRUE(picture_at(p, y, 11, kPicBomb, 5, 8)) << y;
  // Outside the outline and the stores the display is cleared.
  EXPECT_TRUE(all_zero(p, 132, 6, 14, 4));
  EXPECT_TRUE(all_zero(p, 176, 6, 14, 5));

  // The first missile fired: the page redraws with only the upper missile.
  p.s().aircraft.missiles = 1;
  p.s().controls.latches.stores_changed = 1;
  p.update();
  EXPECT_EQ(p.s().controls.latches.stores_changed, 0);
  EXPECT_TRUE(picture_at(p, 136, 11, kPicMissile, 5, 8));
  EXPECT_TRUE(all_zero(p, 168, 11, 5, 8));
  for (int y : {144, 152, 160}) EXPECT_TRUE(picture_at(p, y, 11, kPicBomb, 5, 8)) << y;

  // Two bombs gone: the lowest bomb places stay empty.
  p.s().aircraft.bombs = 1;
  p.s().controls.latches.stores_changed = 1;
  p.update();
  EXPECT_TRUE(picture_at(p, 144, 11, kPicBomb, 5, 8));
  EXPECT_TRUE(all_zero(p, 152, 11, 5, 16));
}

TEST(Panel, RoundsBarsShowSixteenRoundsAScanline) {
  const uint8_t f = 0x01;
  struct Case {
    uint8_t rounds;
    std::vector<uint8_t> col9, col10;  // scanlines 152..159; empty: column 10 not drawn
  } cases[] = {
      {240, {f, f, f, f, f, f, f, f}, {0, f, f, f, f, f, f, f}},
      {100, {0, 0, f, f, f, f, f, f}, {}},
      {128, {f, f, f, f, f, f, f, f}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {15, {0, 0, 0, 0, 0, 0, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    Panel p;
    p.s().aircraft.cannon_rounds = c.rounds;
    p.s().aircraft.stores_page = 1;
    p.s().aircraft.panel_dirty = kDirtyPage;
    p.update();
    EXPECT_EQ(column(p, 152, 9, 8), c.col9) << int(c.rounds);
    if (c.col10.empty()) {
      // Column 10 keeps the outline there.
      for (int r = 16; r < 24; ++r)
        EXPECT_EQ(at(p, 136 + r, 10), panel_pictures[kPicOutlineLeft + r * 5 + 4]) << int(c.rounds);
    } else {
      EXPECT_EQ(column(p, 152, 10, 8), c.col10) << int(c.rounds);
    }
  }
}

TEST(Panel, AGunBurstOnTheStoresPageRedrawsOnlyTheRounds) {
  Panel p;
  p.s().aircraft.stores_page = 1;
  p.s().aircraft.panel_dirty = kDirtyPage;
  p.update();
  // Something over the outline that a full redraw would clear.
  p.m().screen[screen_offset(176, 7)] = 0x3C;
  p.s().aircraft.cannon_rounds = 96;  // n = 6
  p.s().aircraft.cannon_request = 1;
  p.update();
  EXPECT_EQ(p.s().aircraft.cannon_request, 0);
  EXPECT_EQ(at(p, 176, 7), 0x3C);
  EXPECT_EQ(column(p, 152, 9, 8), (std::vector<uint8_t>{0, 0, 1, 1, 1, 1, 1, 1}));
}

TEST(Panel, EmptyGunAndTheLastEightRounds) {
  struct Case {
    uint8_t before, after;
  } cases[] = {{8, 0}, {0, 0}, {16, 16}, {6, 6}};
  for (const Case& c : cases) {
    Panel p;
    p.s().aircraft.cannon_rounds = c.before;
    p.update();
    EXPECT_EQ(p.s().aircraft.cannon_rounds, c.after) << int(c.before);
  }
  // Also in a frame where the rest of the update is skipped.
  Panel p;
  p.s().flight.g_effect = 0xFF;
  p.s().aircraft.cannon_rounds = 8;
  p.update();
  EXPECT_EQ(p.s().aircraft.cannon_rounds, 0);
}

TEST(Panel, ThrottleOnTheStoresPageShowsOnlyBackOnTheFlightPage) {
  Panel p;
  p.s().aircraft.throttle = 100;
  p.update();
  const std::vector<uint8_t> flight_gear = column(p, 150, 14, 8);
  p.press_1();
  p.update();
  std::vector<uint8_t> stores;
  for (int y = 132; y < 181; ++y)
    for (int c = 6; c < 20; ++c) stores.push_back(at(p, y, c));

  p.s().aircraft.throttle = 200;
  p.s().aircraft.panel_dirty |= kDirtyThrottle;
  p.update();
  std::vector<uint8_t> after;
  for (int y = 132; y < 181; ++y)
    for (int c = 6; c < 20; ++c) after.push_back(at(p, y, c));
  EXPECT_EQ(after, stores);
  EXPECT_EQ(p.s().aircraft.panel_dirty, 0);  // the request was dropped

  p.press_1();
  p.update();
  EXPECT_EQ(bar_height(p, 8), 25);
  EXPECT_EQ(column(p, 150, 14, 8), flight_gear);
  EXPECT_EQ(at(p, 132, 6), p.s().panel.left_display_save[0]);  // the page's own picture
}

TEST(Panel, SkippedFramesBurnNothingAndKeepTheirRequests) {
  struct Case {
    const char* what;
    uint8_t g_effect, damage;
    bool skipped;
  } cases[] = {
      {"black-out", 0xFF, 0, true},
      {"third hit", 0, 3, true},
      {"fourth hit", 0, 4, true},
      {"second hit", 0, 2, false},
  };
  for (const Case& c : cases) {
    Panel p;
    p.update();
    OwnAircraft& a = p.s().aircraft;
    a.throttle = 248;
    a.fuel = 100;
    a.fuel_fraction = 0;
    a.gear_up = 1;
    a.panel_dirty = kDirtyGear;
    p.s().flight.g_effect = c.g_effect;
    p.s().flight.g_blackout = c.g_effect;
    p.s().ground_fire.damage_level = c.damage;
    const auto lamp = column(p, 150, 14, 8);
    std::memset(p.g().view.even_bank, 0xFF, kViewBankBytes);
    std::memset(p.g().view.odd_bank, 0xFF, kViewBankBytes);
    p.update();
    EXPECT_EQ(column(p, 150, 14, 8) == lamp, c.skipped) << c.what;
    EXPECT_EQ(a.panel_dirty, c.skipped ? kDirtyGear : 0) << c.what;
    if (c.skipped) {
      EXPECT_EQ(a.fuel, 100) << c.what;
      EXPECT_EQ(a.fuel_fraction, 0) << c.what;
    }
    // The head-up display is drawn all the same: the altitude "0" is cut into the view.
    EXPECT_NE(p.g().view.row(12)[50], 0xFF) << c.what;
  }
}

TEST(Panel, MapSymbolsAreClippedToTheCentreDisplay) {
  struct Case {
    int y, x;
    bool drawn;
  } cases[] = {
      {128, 204, true},  {128, 203, false}, {128, 436, true},  {128, 437, false},
      {126, 300, false}, {178, 300, true},  {180, 300, false},
  };
  for (int offset : {kPicTankRight, kPicMountain}) {
    for (const Case& c : cases) {
      test::TestGame t;
      or_panel_picture(t.g(), c.y, c.x, offset, 3, c.y + 6);
      bool any = false;
      for (uint8_t b : t.machine->screen) any = any || b != 0;
      EXPECT_EQ(any, c.drawn) << "offset " << offset << " at " << c.x << "," << c.y;
      if (c.drawn) {
        EXPECT_TRUE(picture_at(t, c.y, c.x >> 3, offset, 3, 6));
      }
    }
  }
  // Stores-page pictures are never clipped.
  test::TestGame t;
  or_panel_picture(t.g(), 0, 0, kPicBomb, 5, 8);
  EXPECT_TRUE(picture_at(t, 0, 0, kPicBomb, 5, 8));
}

TEST(Panel, XorTwiceRemovesASymbolAndOrKeepsWhatIsThere) {
  test::TestGame t;
  fill_screen_pattern(t.m());
  const std::vector<uint8_t> before(t.machine->screen, t.machine->screen + kScreenBytes);
  xor_panel_picture(t.g(), 140, 300, kPicSiteA, 2, 146);
  EXPECT_NE(std::vector<uint8_t>(t.machine->screen, t.machine->screen + kScreenBytes), before);
  xor_panel_picture(t.g(), 140, 300, kPicSiteA, 2, 146);
  EXPECT_EQ(std::vector<uint8_t>(t.machine->screen, t.machine->screen + kScreenBytes), before);
  or_panel_picture(t.g(), 140, 300, kPicSiteA, 2, 146);
  for (int r = 0; r < 6; ++r)
    for (int b = 0; b < 2; ++b)
      EXPECT_EQ(at(t, 140 + r, 37 + b),
                before[screen_offset(140 + r, 37 + b)] | panel_pictures[kPicSiteA + r * 2 + b]);
}

TEST(Panel, DrawBarCoversTheLinesUpwardsFromBelowY) {
  test::TestGame t;
  fill_screen_pattern(t.m());
  const uint8_t above = at(t, 149, 3), below = at(t, 160, 3);
  draw_bar(t.g(), 158, 3, 3, 10, 0x0F);
  EXPECT_EQ(column(t, 150, 3, 10), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0x0F, 0x0F, 0x0F}));
  EXPECT_EQ(at(t, 149, 3), above);
  EXPECT_EQ(at(t, 160, 3), below);
}

TEST(Panel, SaveClearRestoreTheLeftDisplayOnly) {
  test::TestGame t;
  fill_screen_pattern(t.m());
  const std::vector<uint8_t> before(t.machine->screen, t.machine->screen + kScreenBytes);
  save_left_display(t.g());
  clear_left_display(t.g());
  for (int i = 0; i < kScreenBytes; ++i) {
    const int bank = i >= kOddBank, row = (i % kOddBank) / 80, col = (i % kOddBank) % 80;
    const int y = row * 2 + bank;
    const bool inside = i % kOddBank < kBankBytes && y >= 132 && y <= 180 && col >= 6 && col <= 19;
    ASSERT_EQ(t.machine->screen[i], inside ? 0 : before[i]) << "offset " << i;
  }
  restore_left_display(t.g());
  EXPECT_EQ(std::vector<uint8_t>(t.machine->screen, t.machine->screen + kScreenBytes), before);
}

// The panel draws its instruments and nothing else: over a long flight with every control
// key in use, the pages switching and the odd black-out, every screen byte outside the
// instrument cells (and the message window) stays as it was when the flight began.
TEST(Panel, NeverRedrawsTheCockpitPicture) {
  Panel p;
  p.s().aircraft.fuel = 248;
  const std::vector<uint8_t> before(p.machine->screen, p.machine->screen + kScreenBytes);
  uint8_t* keys = p.s().keyboard.key_state;
  struct Schedule {
    uint8_t key;
    int period, held;  // down for `held` frames out of every `period`
  } schedule[] = {
      {kKeyP, 40, 25},    {kKeyO, 40, 8}, {kKeyU, 23, 1},      {kKeyF, 29, 1},
      {kKeyB, 31, 1},     {kKey5, 37, 2}, {kKey4, 41, 2},      {kKey3, 43, 2},
      {kKeySpace, 19, 1}, {kKey1, 97, 1}, {kKeySlash, 50, 10}, {kKeyZ, 60, 5},
  };
  for (int frame = 0; frame < 3000; ++frame) {
    for (const Schedule& k : schedule) keys[k.key] = frame % k.period < k.held ? 0xFF : 0;
    p.s().flight.g_effect = frame % 53 == 0 ? 0xFF : 0;
    map_controls(p.g());
    step_flight(p.g());
    p.update();
  }
  if (p.s().aircraft.stores_page) {
    std::memset(keys, 0, kKeyCount);
    p.press_1();
    p.update();
  }
  auto instrument = [](int y, int col) {
    if ((col == 8 || col == 18) && y >= 136 && y <= 167) return true;   // bars
    if ((col == 12 || col == 13) && y >= 142 && y <= 149) return true;  // nozzle
    if ((col == 14 || col == 15) &&
        ((y >= 150 && y <= 157) || (y >= 160 && y <= 167) || (y >= 170 && y <= 177)))
      return true;                                          // lamps
    return col >= 60 && col <= 75 && y >= 132 && y <= 145;  // messages
  };
  int changed = 0;
  for (int y = 0; y < 200; ++y)
    for (int col = 0; col < 80; ++col) {
      const int i = screen_offset(y, col);
      if (!instrument(y, col) && p.machine->screen[i] != before[i]) ++changed;
    }
  EXPECT_EQ(changed, 0);
  EXPECT_LT(p.s().aircraft.cannon_rounds, 240);  // the gun was fired on the way
  EXPECT_LT(p.s().aircraft.fuel, 248);           // and fuel burnt
}

TEST(Panel, KeyOneKeepsTheFlightPageBeforeTheStoresPage) {
  Panel p;
  p.update();
  p.m().screen[screen_offset(134, 7)] = 0x99;  // something on the flight page
  p.press_1();
  EXPECT_EQ(p.s().aircraft.stores_page, 1);
  EXPECT_EQ(p.s().aircraft.panel_dirty, kDirtyPage);
  EXPECT_EQ(p.s().panel.left_display_save[2 * 14 + 1], 0x99);
  p.update();
  EXPECT_EQ(at(p, 134, 7), 0);
  p.press_1();
  EXPECT_EQ(p.s().aircraft.stores_page, 0);
  EXPECT_EQ(p.s().panel.left_display_save[2 * 14 + 1], 0x99);  // not saved over
  p.update();
  EXPECT_EQ(at(p, 134, 7), 0x99);
}

}  // namespace
}  // namespace vex
