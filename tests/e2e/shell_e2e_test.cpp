// The game as a player meets it: the real program, headless, driven by an input script from
// its start; what it shows is read back from raw screen dumps, what it did from the trace.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/game_run.h"
#include "tests/e2e/screen_text.h"

namespace vex {
namespace {

using test::choose;
using test::GameRun;
using test::kTakeOff;
namespace fs = std::filesystem;

// Reads the text on the debriefing panel: dark glyphs (ink 0) on the light panel.
::testing::AssertionResult debriefing_reads(const std::vector<uint8_t>& sc, int column,
                                            const std::string& reason) {
  if (sc.size() != 16384)
    return ::testing::AssertionFailure() << "no screen dump (" << sc.size() << " bytes)";
  auto r = test::text_at(sc.data(), 160, 31, "REASON FOR CRASH:", 0);
  if (!r) return r;
  r = test::text_at(sc.data(), 70, 31, "MISSION INCOMPLETE", 0);
  if (!r) return r;
  return test::text_at(sc.data(), 170, column + 1, reason, 0);
}

TEST(EndToEnd, PracticeAsPilotTakeOffAfterRefuellingFlyAndEject) {
  // The crash sounds for about 2.2 s on a red screen before the debriefing shows.
  GameRun run("eject", choose("RIGHT RIGHT", "LEFT") + kTakeOff + "frames 40\n" +
                           "down ESC\nwait 400\nup ESC\nwait 2800\nscreenshot debrief.raw\n"
                           "tap ENTER\ntap ENTER\nwait 300\nscreenshot menu.raw\n");
  ASSERT_EQ(run.status, 0);
  const auto rows = run.trace();
  ASSERT_GT(rows.size(), 120u);
  EXPECT_EQ(rows[0].at("sim_type"), 5);
  EXPECT_EQ(rows[0].at("skill_level"), 0);
  EXPECT_EQ(rows[0].at("mission_number"), 6);
  // Refuelling: 20 a frame with the throttle held shut, full on the 13th frame.
  for (size_t i = 0; i < 13; ++i) {
    EXPECT_EQ(rows[i].at("fuel"), i < 12 ? 20 * static_cast<long>(i + 1) : 248) << i;
    EXPECT_EQ(rows[i].at("throttle"), 0) << i;
  }
  long top = 0;
  for (const auto& r : rows) top = std::max(top, r.at("altitude"));
  EXPECT_GT(top, 200) << "the aircraft never left the ground";
  EXPECT_EQ(rows.back().at("crash_reason"), 9);
  for (size_t i = 0; i + 1 < rows.size(); ++i)
    ASSERT_EQ(rows[i].at("crash_reason"), 0) << "frame " << i;
  EXPECT_TRUE(debriefing_reads(run.screen("debrief.raw"), 33, "EJECT"));
  // After the two Enters the menu is back.
  EXPECT_TRUE(
      test::text_at(run.screen("menu.raw").data(), 24, 26, "  PLEASE SELECT THE TYPE OF", 3));
}

TEST(EndToEnd, AHardLandingShowsTheRateOfDescent) {
  // Airborne, then the nose pushed down into the ground.
  GameRun run("hard",
              choose("RIGHT RIGHT", "LEFT") + kTakeOff +
                  "down APOSTROPHE\nwait 20000\nup APOSTROPHE\nwait 500\nscreenshot debrief.raw\n");
  ASSERT_EQ(run.status, 0);
  const auto rows = run.trace();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back().at("crash_reason"), 2);
  EXPECT_LE(rows.back().at("vsi"), -2);
  EXPECT_TRUE(
      debriefing_reads(run.screen("debrief.raw"), 22, "HIT GROUND-RATE OF DESCENT TOO FAST"));
}

TEST(EndToEnd, MissionTwoIsBriefedAndPlayed) {
  GameRun run("mission",
              choose("UP", "") +
                  "wait 800\ntap DOWN\ntap DOWN\nscreenshot brief.raw\ntap ENTER\nframes 3\n");
  ASSERT_EQ(run.status, 0);
  const auto sc = run.screen("brief.raw");
  ASSERT_EQ(sc.size(), 16384u);
  EXPECT_TRUE(test::text_at(sc.data(), 25, 24, "     DESTROY THE THREE SAMS     ", 3));
  EXPECT_TRUE(test::text_at(sc.data(), 33, 24, "       TO THE SOUTH EAST        ", 3));
  const auto rows = run.trace();
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0].at("sim_type"), 0);
  EXPECT_EQ(rows[0].at("skill_level"), 1);
  EXPECT_EQ(rows[0].at("mission_number"), 2);
}

// The same input gives the same flight: a second run of a busy script (take-off, rolls, turns,
// nozzles, gear and flaps, the stores page) writes the same trace and the same screen, byte for
// byte. Demo replays and golden flights rest on this.
TEST(EndToEnd, TheSameScriptFliesTheSameFlight) {
  const std::string script =
      choose("RIGHT RIGHT", "RIGHT") + kTakeOff +
      "tap U\ndown Z\nframes 6\nup Z\ndown PERIOD\nframes 8\nup PERIOD\n"
      "tap 4\ndown APOSTROPHE\nframes 5\nup APOSTROPHE\ntap F\ntap 1\n"
      "down X\nframes 12\nup X\ntap 1\ntap 5\nframes 30\nscreenshot end.raw\n";
  GameRun first("same_a", script);
  GameRun second("same_b", script);
  ASSERT_EQ(first.status, 0);
  ASSERT_EQ(second.status, 0);
  auto bytes = [](const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  const std::string trace = bytes(first.dir / "trace.csv");
  ASSERT_GT(std::count(trace.begin(), trace.end(), '\n'), 100);
  EXPECT_EQ(trace, bytes(second.dir / "trace.csv"));
  EXPECT_EQ(first.screen("end.raw"), second.screen("end.raw"));
  // The flight really went somewhere: it left the ground and turned.
  const auto rows = first.trace();
  long top = 0, headings = 0;
  for (const auto& r : rows) {
    top = std::max(top, r.at("altitude"));
    headings |= r.at("heading") != 0;
  }
  EXPECT_GT(top, 200);
  EXPECT_TRUE(headings);
}

}  // namespace
}  // namespace vex
