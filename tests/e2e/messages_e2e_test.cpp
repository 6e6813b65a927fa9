// The message window, the score pause and the aces table as a player meets them: the real
// program, headless, from its menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/game_run.h"
#include "tests/e2e/screen_text.h"

namespace vex {
namespace {

using test::choose;
using test::GameRun;
using test::kTakeOff;

// "PRACTICE" as "PILOT": on the home site.
const std::string kPractice = choose("RIGHT RIGHT", "LEFT");

::testing::AssertionResult window_reads(const std::vector<uint8_t>& sc, const std::string& text) {
  if (sc.size() != 16384)
    return ::testing::AssertionFailure() << "no screen dump (" << sc.size() << " bytes)";
  return test::text_at(sc.data(), 132, 61, text + std::string(14 - text.size(), ' '), 3);
}

// After the take-off the undercarriage is still down at more than 50: too fast. Then with the
// undercarriage up and the throttle closed the climb bleeds the speed off below 20.
TEST(MessagesEndToEnd, TooFastAfterTheTakeOffAndTooSlowAtTheTopOfTheClimb) {
  GameRun run("too", kPractice + kTakeOff +
                         "screenshot fast.raw\ntap U\ndown O\nframes 62\nup O\nframes 12\n"
                         "screenshot slow.raw\n");
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(window_reads(run.screen("fast.raw"), "TOO FAST"));
  EXPECT_TRUE(window_reads(run.screen("slow.raw"), "TOO SLOW"));
  const auto rows = run.trace();
  ASSERT_FALSE(rows.empty());
  EXPECT_LT(rows.back().at("speed") >> 8, 20);
  EXPECT_EQ(rows.back().at("crash_reason"), 0);
}

// A turn to the west takes the aircraft past the home block's west edge, out of the FOFTRAK
// area; with the throttle below 240 nothing else is due.
TEST(MessagesEndToEnd, WestOfTheHomeBlockFoftrakIsWeak) {
  GameRun run("foftrak", kPractice + kTakeOff +
                             "down APOSTROPHE\nframes 8\nup APOSTROPHE\n"
                             "down Z\nframes 6\nup Z\nframes 36\ndown X\nframes 6\nup X\n"
                             "tap U\nframes 8\ndown O\nframes 3\nup O\nframes 10\n"
                             "screenshot out.raw\n");
  ASSERT_EQ(run.status, 0);
  const auto rows = run.trace();
  ASSERT_FALSE(rows.empty());
  EXPECT_LT(static_cast<int32_t>(rows.back().at("pos_x")), 0);
  EXPECT_TRUE(window_reads(run.screen("out.raw"), "FOFTRAK WEAK"));
}

// Out of the FOFTRAK area to the west, levelled off, then slowed into a hover with the nozzles
// down and the undercarriage lowered, and let down gently (the pitch held level with the
// elevator, the throttle eased back): the wheels touch ground outside the area, and that is
// boggy ground, however gentle the landing.
TEST(MessagesEndToEnd, ALandingOutsideTheAreaEndsOnBoggyGround) {
  GameRun run("boggy", kPractice + kTakeOff +
                           "down APOSTROPHE\nframes 8\nup APOSTROPHE\n"
                           "down Z\nframes 6\nup Z\nframes 36\ndown X\nframes 6\nup X\n"
                           "tap U\nframes 8\ndown O\nframes 3\nup O\nframes 10\n"
                           "screenshot out.raw\n"
                           "down APOSTROPHE\nframes 30\nup APOSTROPHE\nframes 4\n"
                           "tap U\ntap 3\ndown P\nframes 4\nup P\n"
                           "down O\ndown APOSTROPHE\nframes 11\nup APOSTROPHE\nframes 14\nup O\n"
                           "frames 314\nwait 3000\nscreenshot debrief.raw\n");
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(window_reads(run.screen("out.raw"), "FOFTRAK WEAK"));
  const auto rows = run.trace();
  ASSERT_FALSE(rows.empty());
  const auto& last = rows.back();
  EXPECT_EQ(last.at("crash_reason"), 5);
  EXPECT_LT(static_cast<int32_t>(last.at("pos_x")), 0);
  EXPECT_EQ(last.at("gear_up"), 0);
  EXPECT_GE(static_cast<int16_t>(last.at("vsi")), -1);
  const auto sc = run.screen("debrief.raw");
  ASSERT_EQ(sc.size(), 16384u);
  EXPECT_TRUE(test::text_at(sc.data(), 170, 33, "BOGGY GROUND", 0));
}

// Esc is read once a frame, after its padding. A quick tap pressed during the frame's sound
// wait and let go in its padding still ejects, at whichever moment of the frame it falls.
TEST(MessagesEndToEnd, AQuickEscTapEjectsWhereverItFallsInTheFrame) {
  for (const int before_ms : {0, 15, 30, 45, 100}) {
    GameRun run("esc" + std::to_string(before_ms), kPractice + "frames 20\nwait " +
                                                       std::to_string(before_ms) +
                                                       "\ndown ESC\nwait 60\nup ESC\nwait 3000\n");
    ASSERT_EQ(run.status, 0);
    const auto rows = run.trace();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back().at("crash_reason"), 9) << before_ms << " ms into the frame";
  }
}

// A pauses the game: the score goes up in the window and no frame runs until A comes again.
TEST(MessagesEndToEnd, APausesWithTheScoreShownAndASecondAResumes) {
  GameRun run("pause", kPractice +
                           "frames 5\ndown A\nwait 300\nup A\nwait 5000\nscreenshot pause.raw\n"
                           "tap A\nframes 5\nscreenshot after.raw\n");
  ASSERT_EQ(run.status, 0);
  EXPECT_TRUE(window_reads(run.screen("pause.raw"), "SCORE 00003"));
  EXPECT_TRUE(window_reads(run.screen("after.raw"), ""));
  // Five seconds of pause would have been forty frames.
  const auto rows = run.trace();
  EXPECT_LE(rows.size(), 14u);
}

const char* const kAcesRowZero = "1  VOSKA   ";

// An ejection on the home site scores 3: the table comes up unchanged, Enter goes back to the
// menu.
TEST(MessagesEndToEnd, AfterAnEjectionEnterShowsTheAcesTable) {
  GameRun run("aces", kPractice +
                          "frames 3\ndown ESC\nwait 300\nup ESC\nwait 3000\ntap ENTER\nwait 300\n"
                          "screenshot aces.raw\ntap ENTER\nwait 300\nscreenshot menu.raw\n");
  ASSERT_EQ(run.status, 0);
  const auto sc = run.screen("aces.raw");
  ASSERT_EQ(sc.size(), 16384u);
  EXPECT_TRUE(test::text_at(sc.data(), 70, 33, "GREATEST ACES ", 0));
  EXPECT_TRUE(test::text_at(sc.data(), 90, 31, kAcesRowZero, 0));
  EXPECT_TRUE(test::text_at(sc.data(), 162, 31, "10 TELMI   ", 0));
  EXPECT_TRUE(test::text_at(sc.data(), 162, 43, "00003", 0));
  EXPECT_TRUE(
      test::text_at(run.screen("menu.raw").data(), 24, 26, "  PLEASE SELECT THE TYPE OF", 3));
}

// Flown north into the next square and ejected there: 4 x 1 + 3 = 7 geo points, which beat
// every row. The name is spelt and taken with Enter; a second Enter leaves the table.
TEST(MessagesEndToEnd, AScoringFlightPutsANewNameIntoTheTable) {
  GameRun run("name", kPractice + kTakeOff +
                          "down APOSTROPHE\nframes 8\nup APOSTROPHE\nframes 100\ndown ESC\nwait "
                          "300\nup ESC\nwait 3000\ntap ENTER\n"
                          "wait 300\nscreenshot entry.raw\n"
                          // A to C, then X to the second letter and / to the blank's Z
                          "tap APOSTROPHE\ntap APOSTROPHE\ntap X\ntap SLASH\ntap X\n"
                          "tap APOSTROPHE\ntap ENTER\nwait 300\nscreenshot named.raw\n"
                          "tap ENTER\nwait 300\nscreenshot menu.raw\n");
  ASSERT_EQ(run.status, 0);
  const auto rows = run.trace();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back().at("crash_reason"), 9);
  EXPECT_EQ(rows.back().at("pos_z") >> 16, 1);
  const auto entry = run.screen("entry.raw");
  ASSERT_EQ(entry.size(), 16384u);
  EXPECT_TRUE(test::text_at(entry.data(), 20, 34, "FOR LEFT AND RIGHT ", 3));
  const auto named = run.screen("named.raw");
  ASSERT_EQ(named.size(), 16384u);
  EXPECT_TRUE(test::text_at(named.data(), 90, 31, "1  CZA     ", 0));
  EXPECT_TRUE(test::text_at(named.data(), 90, 43, "00007", 0));
  EXPECT_TRUE(test::text_at(named.data(), 98, 31, "2  VOSKA   ", 0));  // one row down
  EXPECT_TRUE(
      test::text_at(run.screen("menu.raw").data(), 24, 26, "  PLEASE SELECT THE TYPE OF", 3));
}

}  // namespace
}  // namespace vex
