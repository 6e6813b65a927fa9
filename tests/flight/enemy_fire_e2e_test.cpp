// The real program, headless, from the menu: a flight circling low near a tank group until the
// tanks' fire has hit four times and the debriefing gives "ENEMY FIRE".
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/screen_text.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

TEST(EnemyFireEndToEnd, LowOverATankGroupUntilTheFourthHit) {
  const fs::path dir = fs::temp_directory_path() / ("vex_enemy_fire_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string cmd = "cd '" + dir.string() +
                          "' && '" VEX_BINARY "' --headless --script '" VEX_SOURCE_DIR
                          "/tests/flight/low_over_tanks.txt' --trace trace.csv > out.txt 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);

  std::ifstream in(dir / "trace.csv");
  std::string line;
  std::vector<std::string> names;
  std::getline(in, line);
  std::stringstream h(line);
  for (std::string n; std::getline(h, n, ',');) names.push_back(n);
  std::vector<std::map<std::string, long>> rows;
  while (std::getline(in, line)) {
    std::stringstream r(line);
    std::map<std::string, long> row;
    size_t i = 0;
    for (std::string v; std::getline(r, v, ',') && i < names.size(); ++i)
      row[names[i]] = std::stol(v);
    rows.push_back(row);
  }
  ASSERT_GT(rows.size(), 300u);

  // The hits come one at a time, while the jet is low enough to be shot at; only the last
  // ends the mission.
  long damage = 0;
  for (const auto& r : rows) {
    const long d = r.at("damage_level");
    ASSERT_TRUE(d == damage || d == damage + 1) << "frame " << r.at("frame");
    if (d != damage) {
      EXPECT_GE(r.at("altitude"), 564) << "frame " << r.at("frame");
      EXPECT_LT(r.at("altitude"), 2000) << "frame " << r.at("frame");
    }
    damage = d;
    if (r.at("crash_reason") != 0) break;
  }
  EXPECT_EQ(damage, 4);
  EXPECT_EQ(rows.back().at("crash_reason"), 8);
  for (size_t i = 0; i + 1 < rows.size(); ++i) ASSERT_EQ(rows[i].at("crash_reason"), 0) << i;

  std::ifstream shot(dir / "debrief.raw", std::ios::binary);
  const std::vector<uint8_t> sc((std::istreambuf_iterator<char>(shot)),
                                std::istreambuf_iterator<char>());
  ASSERT_EQ(sc.size(), 16384u);
  EXPECT_TRUE(test::text_at(sc.data(), 160, 31, "REASON FOR CRASH:", 0));
  EXPECT_TRUE(test::text_at(sc.data(), 170, 34, "ENEMY FIRE", 0));
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
}  // namespace vex
