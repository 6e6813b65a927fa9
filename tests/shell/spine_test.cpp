#include <gtest/gtest.h>

#include <string>

#include "tests/fixture.h"
#include "vex/platform/script.h"
#include "vex/shell/spine.h"

namespace vex {
namespace {

// A scripted game in flight: the new-game set-up has run.
struct ScriptedGame : test::ScriptedGame {
  explicit ScriptedGame(const std::string& text) : test::ScriptedGame(text) {
    new_game_setup(*game);
  }
  // Runs the main loop; returns the exit status if the program quit, -1 if it returned.
  int run() {
    try {
      run_frames(*game);
    } catch (const MachineQuit& q) {
      return q.status;
    }
    return -1;
  }
};

TEST(Spine, CtrlQInFlightEndsWithStatusZero) {
  ScriptedGame t("frames 3\ndown CTRL Q\nframes 5\n");
  EXPECT_EQ(t.run(), 0);
  EXPECT_EQ(t.game->s.timer.frame_count, 3);
}

TEST(Spine, EscEndsTheMissionAfterTheNextFrameThenTwoEnterWaits) {
  // Enter is pressed after the crash sound (about 2.2 s), which no key cuts short.
  ScriptedGame t(
      "frames 2\ndown ESC\nframes 1\nup ESC\n"
      "wait 2500\ntap ENTER\ntap ENTER\nframes 100\n");
  EXPECT_EQ(t.run(), -1);  // run_frames returned to the game cycle
  EXPECT_EQ(t.game->s.shell.crash_reason, 9);
  EXPECT_EQ(t.game->s.shell.menu_active, 1);
  // Esc was seen at the end of frame 2; frame 3 still ran whole, then the mission ended.
  EXPECT_EQ(t.game->s.timer.frame_count, 3);
}

TEST(Spine, ANewGameForgetsTheMessagesAndSuppliesOfTheLastFlight) {
  test::TestGame t;
  t.s().messages.timer[kMsgFoftrakWeak] = 5;
  t.s().messages.timer[kMsgTooSlow] = 10;
  t.s().weapons.resupply_countdown = 300;
  new_game_setup(t.g());
  for (uint8_t timer : t.s().messages.timer) EXPECT_EQ(timer, 0);
  EXPECT_EQ(t.s().weapons.resupply_countdown, 0);
}

TEST(Spine, HoldingTTogglesTheSlowMachineFlagOncePerPress) {
  ScriptedGame t(
      "frames 2\ndown T\nwait 2000\nup T\nframes 2\ndown T\nwait 300\nup T\nframes 2\ndown CTRL "
      "Q\n");
  t.game->s.timer.slow_machine = 0;
  EXPECT_EQ(t.run(), 0);
  EXPECT_EQ(t.game->s.timer.slow_machine, 0);  // toggled twice: once per press, whatever the hold
}

TEST(Spine, EachFrameIsPacedToEightFramesASecond) {
  ScriptedGame t("frames 16\ndown CTRL Q\n");
  const uint64_t start = t.machine->now_us();
  EXPECT_EQ(t.run(), 0);
  EXPECT_EQ(t.machine->now_us() - start, 16u * 125000u);
}

}  // namespace
}  // namespace vex
