// The real program, headless from the menu: the weapons destroy what they hit, and the
// countermeasures decoy the enemy missile.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace
}  // namespace vex
