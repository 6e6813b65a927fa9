// The real program, headless from the menu: the weapons destroy what they hit, and the
// countermeasures decoy the enemy missile.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/e2e/screen_text.h"
#include "tests/world/world_run.h"

namespace vex {
namespace {

using test::Row;
using test::WorldRun;

std::string script_file(const std::string& name) {
  std::ifstream in(std::string(VEX_SOURCE_DIR "/tests/world/") + name);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The first frame index at which a column reaches a value, or 0.
size_t first_row(const std::vector<Row>& rows, const char* column, long value) {
  for (size_t i = 1; i < rows.size(); ++i)
    if (rows[i].at(column) >= value) return i;
  return 0;
}

TEST(WeaponsEndToEnd, GunDestroysATank) {
  WorldRun run(script_file("gun_tank.txt"));
  ASSERT_EQ(run.status, 0);
  const size_t kill = first_row(run.frames, "kills_tanks", 1);
  ASSERT_GT(kill, 0u);
  EXPECT_EQ(run.frames.back().at("kills_tanks"), 1);
  EXPECT_EQ(run.frames.back().at("crash_reason"), 0);
  // Bursts of 8 rounds were fired on the way in.
  EXPECT_LE(run.frames[kill].at("cannon_rounds"), 254 - 3 * 8);
  // One tank is gone, and the explosion on it runs down while the view shows it.
  int gone = -1;
  for (int slot = 28; slot <= 39; ++slot)
    if (run.obj(kill, slot)["state"] == 0 && run.obj(kill - 1, slot)["state"] != 0) gone = slot;
  ASSERT_GE(gone, 0);
  Row& boom = run.obj(kill, 40);
  EXPECT_EQ(boom["x"], run.obj(kill, gone)["x"]);
  EXPECT_EQ(boom["z"], run.obj(kill, gone)["z"]);
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(run.obj(kill + k, 40)["state"], 8 - long(k)) << k;
}

TEST(WeaponsEndToEnd, BombDestroysASamSite) {
  WorldRun run(script_file("bomb_sam.txt"));
  ASSERT_EQ(run.status, 0);
  const size_t release = first_row(run.frames, "bomb_timer", 1);
  ASSERT_GT(release, 0u);
  EXPECT_EQ(run.frames[release].at("bombs"), 2);
  const size_t kill = first_row(run.frames, "kills_sam_sites", 1);
  ASSERT_GT(kill, release);
  EXPECT_EQ(run.frames.back().at("kills_sam_sites"), 1);
  EXPECT_EQ(run.frames.back().at("crash_reason"), 0);
  EXPECT_EQ(run.obj(kill - 1, 21)["state"], 3);
  EXPECT_EQ(run.obj(kill, 21)["state"], 0);
  // The fall counts 24 down to 3 from the frame of the release on, then the impact delay 8.
  EXPECT_EQ(kill - release, 20u + 8u);
  EXPECT_EQ(run.frames[release].at("bomb_timer"), 23);
}

TEST(WeaponsEndToEnd, LockedFighterDestroyedByTheMissile) {
  WorldRun run(script_file("missile_fighter.txt"));
  ASSERT_EQ(run.status, 0);
  const size_t lock = first_row(run.frames, "lock_countdown", 255);
  ASSERT_GT(lock, 0u);
  EXPECT_EQ(run.frames[lock].at("lock_target"), 17);
  std::ifstream in(run.dir / "lock.raw", std::ios::binary);
  const std::vector<uint8_t> sc((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  ASSERT_EQ(sc.size(), 16384u);
  EXPECT_TRUE(test::text_at(sc.data(), 132, 61, "TARGET AQUIRED", 3));
  const size_t flight = first_row(run.frames, "missile_flight", 255);
  ASSERT_GT(flight, lock);
  EXPECT_EQ(run.frames[flight].at("missiles"), 1);
  EXPECT_EQ(run.frames[flight].at("missile_target"), 17);
  const size_t kill = first_row(run.frames, "kills_aircraft", 1);
  ASSERT_GT(kill, flight);
  EXPECT_EQ(run.frames[kill].at("missile_flight"), 0);
  EXPECT_EQ(run.frames.back().at("crash_reason"), 0);
  // The explosion where the fighter was, and the fighter back 3 squares north-east.
  Row& was = run.obj(kill - 1, 17);
  Row& boom = run.obj(kill, 40);
  EXPECT_EQ(boom["state"], 15);  // placed at 16 before the view, which showed its first frame
  EXPECT_LT(std::labs(boom["x"] - was["x"]), 3000);
  EXPECT_EQ(run.obj(kill, 17)["state"], 3);
  EXPECT_GT(run.obj(kill, 17)["x"] - was["x"], 3 * 65536 - 3000);
}

// COMBAT PRACTICE as ACE, full throttle north: a fighter fires a heat-guided missile at frame
// 202. A flare in that frame makes it lose the track: it flies on to where it lost the jet and
// its flight ends there. Chaff does nothing to it, and it hits.
TEST(WeaponsEndToEnd, EnemyMissileDecoyedOnlyByTheRightCountermeasure) {
  const std::string fly =
      "wait 300\ntap RIGHT\ntap ENTER\ntap RIGHT\ntap ENTER\ndown P\nframes 60\nup P\n"
      "frames 139\n";
  for (const char* key : {"I", "C"}) {
    WorldRun run(fly + "tap " + key + "\nwait 8000\nquit\n");
    ASSERT_EQ(run.status, 0) << key;
    const size_t launch = first_row(run.frames, "enemy_missile_life", 1);
    ASSERT_GT(launch, 0u) << key;
    EXPECT_EQ(run.frames[launch].at("enemy_guidance"), 1) << key;
    size_t end = launch;
    while (end < run.frames.size() && run.frames[end].at("enemy_missile_life") != 0) ++end;
    ASSERT_LT(end, run.frames.size()) << key;
    const bool decoyed = std::string(key) == "I";
    EXPECT_EQ(run.frames[end].at("crash_reason"), decoyed ? 0 : 8) << key;
    if (decoyed) {
      EXPECT_EQ(run.frames[end].at("sam_lock_delay"), 250);
      EXPECT_EQ(run.frames.back().at("crash_reason"), 0);
      EXPECT_EQ(run.frames.back().at("flare_count"), 8);
    }
  }
}

}  // namespace
}  // namespace vex
