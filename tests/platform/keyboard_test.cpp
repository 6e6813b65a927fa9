#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/fixture.h"
#include "vex/flight/controls.h"
#include "vex/game.h"
#include "vex/platform/keyboard.h"

namespace vex {
namespace {

TEST(Keyboard, ScanCodesMapToKeyIndices) {
  struct Case {
    uint8_t scan, index;
  } cases[] = {{1, 0},
               {2, 1},
               {11, 10},
               {16, 15},
               {20, 19},
               {28, 27},
               {29, 28},
               {30, 29},
               {31, 30},
               {36, 35},
               {38, 37},
               {44, 43},
               {45, 44},
               {57, 56},
               {59, 58},
               // keypad keys folded onto main-block keys
               {72, 39},
               {74, 23},
               {75, 43},
               {77, 44},
               {78, 24},
               {80, 52},
               {82, 56}};
  for (const Case& c : cases) EXPECT_EQ(scan_to_key[c.scan], c.index) << int(c.scan);
  EXPECT_EQ(scan_to_key[0], kNoKey);
}

TEST(Keyboard, HandlerSetsAndClearsAndIgnoresUnknownCodes) {
  test::TestGame t;
  kbd_install(t.g());
  auto& ks = t.s().keyboard.key_state;
  t.m().key_event(0x10, false, true);  // Q down
  EXPECT_EQ(ks[kKeyQ], 0xFF);
  t.m().key_event(0x10, false, false);
  EXPECT_EQ(ks[kKeyQ], 0);
  // The extended Up arrow arrives as 0xE0 0x48: the prefix is ignored, 0x48 is keypad 8.
  t.m().key_event(0x48, true, true);
  EXPECT_EQ(ks[kKeyApostrophe], 0xFF);
  // Holding ' and releasing Up clears the shared index.
  t.m().key_event(0x28, false, true);
  t.m().key_event(0x48, true, false);
  EXPECT_EQ(ks[kKeyApostrophe], 0);
  // Codes 85 and above change nothing.
  uint8_t before[kKeyCount];
  std::copy(std::begin(ks), std::end(ks), before);
  for (int c = 85; c < 128; ++c) {
    keyboard_byte(t.g(), static_cast<uint8_t>(c));
    keyboard_byte(t.g(), static_cast<uint8_t>(c | 0x80));
  }
  EXPECT_TRUE(std::equal(std::begin(ks), std::end(ks), before));
}

TEST(Keyboard, ReinstallForgetsOnlyThrottleAndFileKeys) {
  // Keys released while the handler was away still read as down, except P, O, S and L.
  test::TestGame t;
  auto& ks = t.s().keyboard.key_state;
  std::fill(std::begin(ks), std::end(ks), 0xFF);
  kbd_remove(t.g());
  t.m().key_event(0x10, false, false);  // Q released meanwhile: lost
  kbd_install(t.g());
  for (int i = 0; i < kKeyCount; ++i) {
    const bool cleared = i == kKeyP || i == kKeyO || i == kKeyS || i == kKeyL;
    EXPECT_EQ(ks[i], cleared ? 0 : 0xFF) << i;
  }
  controls_reset(t.g());
  EXPECT_TRUE(std::all_of(std::begin(ks), std::end(ks), [](uint8_t b) { return b == 0; }));
}

}  // namespace
}  // namespace vex

namespace vex {
namespace {

// The game looks at its keys after each paced frame and between the passes of a wait loop; a
// tap released before the next look still reads as down at that look, whichever of the
// frame's waits its press and release fell in.
TEST(Keyboard, ATapIsSeenAtTheNextLookWhicheverWaitsItFellIn) {
  test::ScriptedGame t("wait 10\ndown U\nup U\nwait 5\ndown UP\nwait 30\nup UP\nwait 1000\n");
  auto& ks = t.s().keyboard.key_state;
  t.machine->wait_us(20000);   // a sound wait: U goes down and up, the cursor key goes down
  t.machine->wait_us(105000);  // the frame's padding: the cursor key comes up
  EXPECT_EQ(ks[kKeyU], 0xFF);
  EXPECT_EQ(ks[kKeyUp], 0xFF);
  t.machine->frame_paced();  // the end-of-frame keys are read now
  EXPECT_EQ(ks[kKeyU], 0xFF);
  EXPECT_EQ(ks[kKeyUp], 0xFF);
  t.machine->wait_us(1000);  // released as the first wait after that look begins
  EXPECT_EQ(ks[kKeyU], 0);
  EXPECT_EQ(ks[kKeyUp], 0);
  // A press that outlasts a look is released when it happens, in a wait or not.
  t.machine->key_event(0x16, false, true);
  t.machine->frame_paced();
  t.machine->wait_us(0);
  EXPECT_EQ(ks[kKeyU], 0xFF);
  t.machine->key_event(0x16, false, false);
  EXPECT_EQ(ks[kKeyU], 0);
}

TEST(Keyboard, CtrlQIsLatchedAsTheChordIsMadeInAnyOrder) {
  // Set-1 make codes: Ctrl 0x1D, Q 0x10, W 0x11.
  struct Ev {
    uint8_t code;
    bool down;
  };
  struct Case {
    const char* name;
    std::vector<Ev> events;
    bool latched;
  } cases[] = {
      {"ctrl then q, both up", {{0x1D, true}, {0x10, true}, {0x10, false}, {0x1D, false}}, true},
      {"q then ctrl", {{0x10, true}, {0x1D, true}, {0x1D, false}, {0x10, false}}, true},
      {"ctrl up before q", {{0x1D, true}, {0x1D, false}, {0x10, true}, {0x10, false}}, false},
      {"ctrl with another key", {{0x1D, true}, {0x11, true}, {0x11, false}, {0x1D, false}}, false},
      {"q alone", {{0x10, true}, {0x10, false}}, false},
  };
  for (const Case& c : cases) {
    test::TestGame t;
    kbd_install(t.g());
    for (const Ev& e : c.events) keyboard_byte(t.g(), e.down ? e.code : (e.code | 0x80));
    EXPECT_EQ(ctrl_q_pressed(t.g()), c.latched) << c.name;
    // Installing the handler again (a new run of the program) forgets it.
    kbd_install(t.g());
    EXPECT_FALSE(ctrl_q_pressed(t.g())) << c.name;
  }
}

}  // namespace
}  // namespace vex
