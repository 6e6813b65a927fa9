// The real program, headless: the world trace shows the enemy's rules end to end.
#include <gtest/gtest.h>

#include "tests/world/world_run.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vex {
namespace {

using test::Row;
using test::WorldRun;

// "COMBAT PRACTICE" (airborne at 16,000, heading north) as "ACE".
const std::string kPracticeAce = "wait 300\ntap RIGHT\ntap ENTER\ntap RIGHT\ntap ENTER\n";

TEST(EnemyEndToEnd, WorldTraceHasEverySlotEveryFrame) {
  WorldRun run("wait 300\ntap ENTER\ntap ENTER\nframes 5\nquit\n");
  ASSERT_EQ(run.status, 0);
  ASSERT_FALSE(run.frames.empty());
  ASSERT_EQ(run.objects.size(), run.frames.size() * 50);
  for (size_t i = 0; i < run.objects.size(); ++i) {
    EXPECT_EQ(run.objects[i]["slot"], static_cast<long>(i % 50));
    EXPECT_EQ(run.objects[i]["frame"], run.frames[i / 50]["frame"]);
  }
  EXPECT_EQ(run.obj(0, 12)["x"], 1980416);  // the enemy base
  EXPECT_EQ(run.obj(0, 48)["aux"], 1);
}

TEST(EnemyEndToEnd, TanksDriveOnTheirSitesAndFightersCircleOverThePlayer) {
  // "COMBAT" on the ground at the home base for 500 frames.
  WorldRun run("wait 300\ntap ENTER\ntap ENTER\nframes 500\nquit\n");
  ASSERT_EQ(run.status, 0);
  ASSERT_GE(run.frames.size(), 480u);
  // Slot 39 drives on site 3 (145408, 145408): 65 west and 65 north every twelve frames.
  int moves = 0;
  for (size_t i = 1; i < run.frames.size(); ++i) {
    const long dx = run.obj(i, 39)["x"] - run.obj(i - 1, 39)["x"];
    const long dz = run.obj(i, 39)["z"] - run.obj(i - 1, 39)["z"];
    if (dx == 0 && dz == 0) continue;
    EXPECT_EQ(dx, -65) << i;
    EXPECT_EQ(dz, 65) << i;
    EXPECT_EQ((run.frames[i]["frame"] - run.frames[0]["frame"]) % 12, 0) << i;
    ++moves;
  }
  EXPECT_GE(moves, 39);
  // Below 10,000 every fighter patrols to the player's block (0, 0) and circles there at
  // speed 70: steps of 7 table units of 48 (336 world units), turning all the time.
  for (int slot = 15; slot <= 17; ++slot) {
    const size_t end = run.frames.size() - 1;
    Row& a = run.obj(end - 1, slot);
    Row& b = run.obj(end, slot);
    EXPECT_EQ(a["x"] >> 17, 0) << slot;
    EXPECT_EQ(a["z"] >> 16, 0) << slot;
    const long dx = b["x"] - a["x"], dz = b["z"] - a["z"];
    const long len2 = dx * dx + dz * dz;
    EXPECT_GE(len2, 5L * 48 * 5 * 48) << slot;
    EXPECT_LE(len2, 8L * 48 * 8 * 48) << slot;
    // Over 128 frames (one turn at 2 a frame) it comes back to where it was.
    Row& c = run.obj(end - 128, slot);
    EXPECT_LE(std::labs(b["x"] - c["x"]) + std::labs(b["z"] - c["z"]), 2000) << slot;
  }
}

TEST(EnemyEndToEnd, SamSiteLaunchesBelowTenThousand) {
  // "COMBAT PRACTICE" as "COMMANDER": a dive from 16,000 past a SAM site of block (0, 0).
  WorldRun run(
      "wait 300\ntap RIGHT\ntap ENTER\ntap ENTER\n"
      "down APOSTROPHE\nframes 50\nup APOSTROPHE\nframes 90\nquit\n");
  ASSERT_EQ(run.status, 0);
  size_t launch = 0;
  for (size_t i = 0; i < run.frames.size() && !launch; ++i) {
    Row& f = run.frames[i];
    if (f["altitude"] >= 10000) {
      EXPECT_EQ(f["sam_lock_delay"], 100);
    }
    // A launch runs the missile's first step at once.
    if (f["enemy_missile_life"] == 254 && run.frames[i - 1]["enemy_missile_life"] == 0) launch = i;
  }
  ASSERT_GT(launch, 0u);
  Row& f = run.frames[launch];
  EXPECT_LT(f["altitude"], 7000);
  EXPECT_GE(f["altitude"], 5000);
  EXPECT_EQ(f["sam_lock_delay"], 0);
  EXPECT_EQ(f["sam_launch_delay"], 0);
  EXPECT_EQ(f["enemy_guidance"], 0);
  // The missile leaves one of the SAM sites, from the altitude the last one ended (1024), and
  // has made its first step: 600 on each axis, 100 up.
  Row& m = run.obj(launch, 13);
  bool from_site = false;
  for (int slot = 21; slot <= 27; ++slot)
    from_site |= std::labs(run.obj(launch, slot)["x"] - m["x"]) == 600 &&
                 std::labs(run.obj(launch, slot)["z"] - m["z"]) == 600;
  EXPECT_TRUE(from_site);
  EXPECT_EQ(m["altitude"], 1124);
}

TEST(EnemyEndToEnd, FighterPursuesAndStalksUntilTheNozzlesGoDown) {
  // Full throttle at 16,000 going north: in block (0, 2) a fighter on the player's heading
  // behind it stalks (ACE: block sum 2 > 1), sitting 12,800 behind at the player's altitude.
  // The fighters fire at the player meanwhile: each missile is decoyed by the countermeasure
  // of its guidance (flares, flares, chaff, chaff), dispensed in the frame of its launch.
  WorldRun run(kPracticeAce +
               "down P\nframes 60\nup P\nframes 139\ntap I\nframes 106\ntap I\nframes 52\n"
               "tap C\nframes 51\ntap C\nframes 41\ntap 4\nframes 15\nquit\n");
  ASSERT_EQ(run.status, 0);
  size_t first = 0, last = 0;
  for (size_t i = 0; i < run.frames.size(); ++i) {
    Row& f = run.frames[i];
    for (int slot = 15; slot <= 17; ++slot) {
      Row& o = run.obj(i, slot);
      if (o["x"] == f["pos_x"] && o["z"] == f["pos_z"] - 12800 && o["altitude"] == f["altitude"]) {
        if (!first) first = i;
        last = i;
        EXPECT_GE(f["current_block_row"] + f["current_block_col"], 2);
        EXPECT_EQ(f["nozzle_angle"], 0);
      }
    }
  }
  ASSERT_GT(first, 0u);
  EXPECT_GT(last - first, 100u);
  EXPECT_LT(last + 5, run.frames.size());  // ended by the nozzles
}

}  // namespace
}  // namespace vex
