#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/e2e/screen_text.h"
#include "tests/fixture.h"
#include "vex/game.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/script.h"
#include "vex/render/builtin_pictures.h"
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

TEST(Spine, ACtrlQTapBetweenTwoLooksStillQuitsAtTheEndOfTheFrame) {
  // Down and up as frame 3's padding ends: the table reads both up again by the time the
  // end-of-frame keys are looked at.
  ScriptedGame t("frames 3\ndown CTRL Q\nup CTRL Q\nframes 5\n");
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
  const char* press_long = "frames 2\ndown T\nwait 2000\nup T\n";
  const char* press_short = "frames 2\ndown T\nwait 300\nup T\n";
  struct Case {
    std::string presses;
    uint8_t flag;
  };
  const Case cases[] = {
      {press_long, 0xFF},                          // one long press: set once
      {std::string(press_long) + press_short, 0},  // and back with the second
      {std::string(press_short) + press_long, 0},
  };
  for (const Case& c : cases) {
    ScriptedGame t(c.presses + "frames 2\ndown CTRL Q\n");
    t.game->s.timer.slow_machine = 0;
    EXPECT_EQ(t.run(), 0);
    EXPECT_EQ(t.game->s.timer.slow_machine, c.flag) << c.presses;
  }
}

TEST(Spine, AMetObjectiveShowsTheMissionCompletePictureUntilEnter) {
  ScriptedGame t("wait 3000\ntap ENTER\nwait 60000\n");
  // Met before the first frame's step 19; the engine runs so that no servicing on the home site
  // tests the objective again.
  t.game->s.shell.mission_complete = 1;
  t.game->s.aircraft.fuel = 100;
  t.game->s.aircraft.throttle = 10;
  t.machine->speaker_gate(true);
  EXPECT_EQ(t.run(), -1);  // back to the game cycle, no debriefing and no aces table
  EXPECT_GE(t.machine->now_us(), 3000000u);
  EXPECT_LT(t.machine->now_us(), 4000000u);
  EXPECT_EQ(t.game->s.shell.mission_complete, 0);
  EXPECT_EQ(t.game->s.shell.crash_reason, 0);
  EXPECT_EQ(t.game->s.timer.frame_count, 0);  // the rest of the frame was skipped
  EXPECT_FALSE(t.machine->speaker_on());
  int differing = 0;
  for (int y = 0; y < 200; ++y)
    for (int col = 0; col < 80; ++col)
      if (t.screen()[screen_offset(y, col)] != test::picture_byte(mission_complete_picture, y, col))
        ++differing;
  EXPECT_EQ(differing, 0);
}

// Ctrl+Q quits from every wait for Enter at the end of a mission: at once, not when the script
// runs out an hour later.
TEST(Spine, CtrlQQuitsFromEveryEnterWait) {
  struct Case {
    const char* where;
    const char* script;
    uint8_t mission_complete;
  };
  const Case cases[] = {
      {"debriefing", "frames 2\ndown ESC\nframes 1\nup ESC\nwait 2000\n", 0},
      {"aces table", "frames 2\ndown ESC\nframes 1\nup ESC\nwait 2000\ntap ENTER\nwait 2000\n", 0},
      {"mission complete", "wait 2000\n", 1},
  };
  for (const Case& c : cases) {
    ScriptedGame t(std::string(c.script) + "down CTRL Q\nwait 3600000\n");
    t.game->s.shell.mission_complete = c.mission_complete;
    t.game->s.aircraft.fuel = 100;
    t.game->s.aircraft.throttle = 10;
    uint64_t quit_at = 0;
    try {
      run_frames(*t.game);
      ADD_FAILURE() << c.where << ": the wait returned";
    } catch (const MachineQuit& q) {
      EXPECT_EQ(q.status, 0) << c.where;
      quit_at = t.machine->now_us();
    }
    EXPECT_LT(quit_at, 60000000u) << c.where;
    EXPECT_GE(quit_at, 2000000u) << c.where;
  }
}

TEST(Spine, ANewGameStartsWithTheStartValues) {
  test::TestGame t;
  GameState& s = t.s();
  std::memset(&s.aircraft, 0xA5, sizeof s.aircraft);
  s.keyboard.key_state[kKeyEnter] = 0xFF;
  s.shell.crash_reason = 4;
  s.mission_end.kills_aircraft = 7;
  s.mission_end.kills_sam_sites = 7;
  s.mission_end.kills_tanks = 7;
  s.controls.site_selector = 2;
  s.world_work.current_block_col = 3;
  s.world_work.current_block_row = 3;
  s.radar_map.blink_phase = 1;
  s.radar_map.map_just_cleared = 0;
  s.enemy.next_tank_slot = 5;
  new_game_setup(t.g());
  const OwnAircraft& a = s.aircraft;
  struct Value {
    const char* what;
    long have, want;
  };
  const Value values[] = {
      {"altitude", a.altitude, 64},
      {"pos_x", static_cast<long>(a.pos_x), 0x3000},
      {"pos_z", static_cast<long>(a.pos_z), 0x9000},
      {"bombs", a.bombs, 3},
      {"missiles", a.missiles, 2},
      {"cannon_rounds", a.cannon_rounds, 240},
      {"fuel", a.fuel, 0},
      {"panel_dirty", a.panel_dirty, 0x7F},
      {"Enter key", s.keyboard.key_state[kKeyEnter], 0},
      {"crash_reason", s.shell.crash_reason, 0},
      {"kills_aircraft", s.mission_end.kills_aircraft, 0},
      {"kills_sam_sites", s.mission_end.kills_sam_sites, 0},
      {"kills_tanks", s.mission_end.kills_tanks, 0},
      {"site_selector", s.controls.site_selector, 10},
      {"current_block_col", s.world_work.current_block_col, 0},
      {"current_block_row", s.world_work.current_block_row, 0},
      {"blink_phase", s.radar_map.blink_phase, 0},
      {"map_just_cleared", s.radar_map.map_just_cleared, 1},
      {"next_tank", s.enemy.next_tank_slot, 39},
      {"frame_count", static_cast<long>(s.timer.frame_count), 0},
      {"on_ground", s.flight.on_ground, 0xFF},
  };
  for (const Value& v : values) EXPECT_EQ(v.have, v.want) << v.what;
}

TEST(Spine, EachFrameIsPacedToEightFramesASecond) {
  ScriptedGame t("frames 16\ndown CTRL Q\n");
  const uint64_t start = t.machine->now_us();
  EXPECT_EQ(t.run(), 0);
  EXPECT_EQ(t.machine->now_us() - start, 16u * 125000u);
}

}  // namespace
}  // namespace vex
