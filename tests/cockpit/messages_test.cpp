#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/e2e/screen_text.h"
#include "tests/fixture.h"
#include "vex/cockpit/messages.h"
#include "vex/shell/ground_checks.h"
#include "vex/shell/spine.h"

namespace vex {
namespace {

// A game with the window's area scribbled over, so what a redraw leaves is visible.
struct Window : test::TestGame {
  Window() { std::memset(m().screen, 0x55, kScreenBytes); }
  uint8_t& timer(MessageId id) { return s().messages.timer[id]; }
  void frame() {
    check_area(g());
    update_messages(g());
  }
  ::testing::AssertionResult reads(const std::string& line1, const std::string& line2 = "") {
    auto r = test::text_at(m().screen, 132, 61, line1 + std::string(14 - line1.size(), ' '), 3);
    if (!r) return r;
    return test::text_at(m().screen, 140, 61, line2 + std::string(14 - line2.size(), ' '), 3);
  }
};

TEST(Messages, EachTimerAloneShowsItsText) {
  struct Case {
    MessageId id;
    const char* line1;
    const char* line2;
  };
  const Case cases[] = {
      {kMsgMiss, "MISS", ""},
      {kMsgSelectGs, "SELECT GS", ""},
      {kMsgBlock, "BLOCK CD", ""},  // block 2 across, 3 down
      {kMsgChaff, "CHAFF", ""},     // the stock digit follows a frame later
      {kMsgFlares, "FLARES", ""},
      {kMsgTooSlow, "TOO SLOW", ""},
      {kMsgTooFast, "TOO FAST", ""},
      {kMsgEnemyRadar, "ENEMY RADAR", ""},
      {kMsgMissileAlert, "MISSILE ALERT", ""},
      {kMsgCollision, "   COLLISION", "   PREDICTED"},
      {kMsgOverGs, "OVER GS", ""},
      {kMsgTargetAquired, "TARGET AQUIRED", ""},
      {kMsgEnemyInSight, "ENEMY IN SIGHT", ""},
  };
  for (const Case& c : cases) {
    Window w;
    w.s().world_work.current_block_col = 2;
    w.s().world_work.current_block_row = 3;
    w.timer(c.id) = 15;
    w.frame();
    EXPECT_TRUE(w.reads(c.line1, c.line2)) << int{c.id};
    EXPECT_EQ(w.timer(c.id), 14) << int{c.id};
  }
}

TEST(Messages, StockDigitsGoUpWheneverTheirEntryIsTaken) {
  Window w;
  w.s().weapons.chaff_count = 7;
  w.s().weapons.flare_count = 4;
  w.timer(kMsgChaff) = 15;
  w.frame();  // the window is drawn after the digit: it shows on the next frame
  w.frame();
  EXPECT_TRUE(w.reads("CHAFF 7"));
  // Taken at its turn, the flare digit goes up even though a later message wins: over the
  // last letter of TOO SLOW once the window has been drawn.
  w.timer(kMsgChaff) = 0;
  w.timer(kMsgFlares) = 5;
  w.timer(kMsgTooSlow) = 10;
  w.frame();
  EXPECT_TRUE(w.reads("TOO SLOW"));
  w.frame();
  EXPECT_TRUE(w.reads("TOO SLO4"));
  EXPECT_EQ(w.timer(kMsgFlares), 5);
}

TEST(Messages, EqualTimersTheEarlierWinsAndOnlyItCountsDown) {
  Window w;
  w.timer(kMsgMiss) = 15;
  w.timer(kMsgSelectGs) = 15;
  w.frame();
  EXPECT_TRUE(w.reads("MISS"));
  EXPECT_EQ(w.timer(kMsgMiss), 14);
  EXPECT_EQ(w.timer(kMsgSelectGs), 15);
}

TEST(Messages, AHigherMessageHoldsALowerOneWhichComesBackAfterIt) {
  Window w;
  w.timer(kMsgMissileAlert) = 20;
  w.frame();
  w.frame();
  EXPECT_TRUE(w.reads("MISSILE ALERT"));
  EXPECT_EQ(w.timer(kMsgMissileAlert), 18);
  w.timer(kMsgTargetAquired) = 35;
  w.frame();
  EXPECT_TRUE(w.reads("TARGET AQUIRED"));
  // The target message counts 35 down to 18 while the alert waits at 18.
  for (int i = 0; i < 16; ++i) w.frame();
  EXPECT_EQ(w.timer(kMsgMissileAlert), 18);
  EXPECT_EQ(w.timer(kMsgTargetAquired), 18);
  EXPECT_TRUE(w.reads("TARGET AQUIRED"));
  w.frame();  // 18 against 18: the alert is earlier in the table
  EXPECT_TRUE(w.reads("MISSILE ALERT"));
  EXPECT_EQ(w.timer(kMsgMissileAlert), 17);
}

TEST(Messages, TheFoftrakAreaAndItsEdges) {
  struct Case {
    int16_t col, row;
    bool outside;
  };
  const Case cases[] = {{0, 0, false}, {15, 31, false}, {16, 0, true},    {0, 32, true},
                        {-1, 0, true}, {0, -1, true},   {-32768, 5, true}};
  for (const Case& c : cases) {
    Window w;
    w.s().world_work.current_block_col = c.col;
    w.s().world_work.current_block_row = c.row;
    w.timer(kMsgFoftrakWeak) = 2;
    check_area(w.g());
    EXPECT_EQ(w.timer(kMsgFoftrakWeak), c.outside ? 2 : 0) << c.col << "," << c.row;
  }
}

TEST(Messages, OutsideTheAreaFoftrakWeakShowsWheneverNothingExceedsTwoAndBlockNever) {
  Window w;
  w.s().world_work.current_block_col = -1;
  w.timer(kMsgBlock) = 15;
  w.frame();
  EXPECT_TRUE(w.reads("FOFTRAK WEAK"));
  EXPECT_EQ(w.timer(kMsgBlock), 15);
  w.timer(kMsgTooSlow) = 10;  // renewed every frame while stalled
  for (int i = 0; i < 5; ++i) {
    w.timer(kMsgTooSlow) = 10;
    w.frame();
  }
  EXPECT_TRUE(w.reads("TOO SLOW"));
  w.timer(kMsgTooSlow) = 0;  // the stall is over
  for (int i = 0; i < 20; ++i) {
    w.frame();
    ASSERT_TRUE(w.reads("FOFTRAK WEAK")) << i;
  }
  // Back inside, the waiting block message shows with its letters.
  w.s().world_work.current_block_col = 0;
  w.frame();
  EXPECT_TRUE(w.reads("BLOCK AA"));
}

TEST(Messages, AfterAHitTheFirstLineIsBlankAndNothingCountsDown) {
  Window w;
  w.timer(kMsgEnemyRadar) = 15;
  w.frame();
  w.s().ground_fire.damage_level = 1;
  for (int i = 0; i < 3; ++i) w.frame();
  EXPECT_TRUE(test::text_at(w.m().screen, 132, 61, "              ", 3));
  EXPECT_EQ(w.timer(kMsgEnemyRadar), 14);
}

TEST(Messages, TheTwoLineWarningIsClearedWholeByTheNextMessage) {
  Window w;
  w.timer(kMsgCollision) = 1;
  w.timer(kMsgMiss) = 1;  // equal, but the collision is not earlier: MISS wins first
  w.frame();
  EXPECT_TRUE(w.reads("MISS"));
  w.frame();
  EXPECT_TRUE(w.reads("   COLLISION", "   PREDICTED"));
  w.timer(kMsgOverGs) = 15;
  w.frame();
  EXPECT_TRUE(w.reads("OVER GS"));
  for (int i = 0; i < 15; ++i) w.frame();
  EXPECT_TRUE(w.reads(""));
}

TEST(Messages, TheSameChoiceOnTheNextFrameRedrawsNothing) {
  Window w;
  w.frame();  // the first update draws the blank window
  EXPECT_TRUE(w.reads(""));
  w.m().screen[screen_offset(140, 70)] = 0xAA;
  w.frame();
  EXPECT_EQ(w.m().screen[screen_offset(140, 70)], 0xAA);
  w.timer(kMsgTooFast) = 10;
  w.frame();
  EXPECT_TRUE(w.reads("TOO FAST"));
  w.m().screen[screen_offset(140, 70)] = 0xAA;
  for (int i = 0; i < 5; ++i) w.frame();  // the message runs down undisturbed
  EXPECT_EQ(w.m().screen[screen_offset(140, 70)], 0xAA);
  EXPECT_EQ(w.timer(kMsgTooFast), 4);
}

TEST(Messages, TheScoreLeavesTheWindowWhenItsTimeRunsOutUnlessAMessageIsDue) {
  Window w;
  w.frame();
  draw_message(w.g(), 132, 60, "SCORE");
  w.s().score.score_timer = 2;
  w.frame();
  EXPECT_TRUE(w.reads("SCORE"));
  w.frame();
  EXPECT_TRUE(w.reads(""));
  EXPECT_EQ(w.s().score.score_timer, 0);
  // A message due as the time runs out (here MISS, already on screen when the score was drawn
  // over it): the line is not blanked, and the score stays until the window changes.
  Window m;
  m.timer(kMsgMiss) = 30;
  m.frame();
  ASSERT_TRUE(m.reads("MISS"));
  draw_message(m.g(), 132, 60, "SCORE");
  m.s().score.score_timer = 2;
  m.frame();
  m.frame();
  EXPECT_EQ(m.s().score.score_timer, 0);
  EXPECT_TRUE(m.reads("SCORE"));
  m.timer(kMsgMiss) = 0;  // the message over: the window goes blank
  m.frame();
  EXPECT_TRUE(m.reads(""));
}

// A frame of flight on the ground west of the home block: the panel's area check marks the
// ground boggy before the ground checks run, so the touch-down ends the mission there and the
// flight is worth no geo points.
TEST(FoftrakArea, GroundContactOutsideItIsBoggyGround) {
  for (uint32_t x : {0x3000u, 0xFFFF3000u}) {
    test::ScriptedGame t("frames 5\n");
    new_game_setup(*t.game);
    t.s().aircraft.pos_x = x;
    t.s().aircraft.fuel = 248;
    run_frame_steps(*t.game);
    EXPECT_EQ(t.s().shell.crash_reason, x == 0x3000u ? 0 : kCrashBoggyGround) << x;
    EXPECT_EQ(geo_points(*t.game), x == 0x3000u ? 3 : 0) << x;
  }
}

}  // namespace
}  // namespace vex
