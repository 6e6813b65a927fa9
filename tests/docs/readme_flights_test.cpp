// The two flights the README tells in seconds, flown from their scripts in docs/: they must
// still do what the README says they do.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "tests/e2e/game_run.h"

namespace vex {
namespace {

using Row = std::map<std::string, long>;

std::string doc(const std::string& name) {
  std::ifstream in(std::string(VEX_SOURCE_DIR "/docs/") + name);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The first row (frame at or after `from`) that meets the condition, or null.
template <class F>
const Row* first(const std::vector<Row>& rows, long from, F f) {
  for (const Row& r : rows)
    if (r.at("frame") >= from && f(r)) return &r;
  return nullptr;
}

// Over the home site: within 4032 of its centre (0x3000, 0x9000) on both axes.
bool over_home_site(const Row& r) {
  return r.at("pos_x") > 0x3000 - 4032 && r.at("pos_x") <= 0x3000 + 4032 &&
         r.at("pos_z") > 0x9000 - 4032 && r.at("pos_z") <= 0x9000 + 4032;
}

// The trace of a flight from docs/, which must end normally and never crash.
std::vector<Row> fly(const std::string& name) {
  test::GameRun run(name.substr(0, name.find('.')), doc(name));
  EXPECT_EQ(run.status, 0);
  std::vector<Row> rows = run.trace();
  EXPECT_FALSE(rows.empty());
  for (const Row& r : rows) EXPECT_EQ(r.at("crash_reason"), 0) << "frame " << r.at("frame");
  return rows;
}

TEST(ReadmeFlights, TheFirstFlightTakesOffHoversFliesRoundAndLandsOnTheSite) {
  const auto rows = fly("first-flight.txt");
  ASSERT_GT(rows.size(), 600u);
  // Lift-off at 8.75 s; the hover (climb stopped) by 15 s at about 330.
  const Row* lift = first(rows, 0, [](const Row& r) { return r.at("on_ground") == 0; });
  ASSERT_NE(lift, nullptr);
  EXPECT_EQ(lift->at("frame"), 70);
  const Row& hover = rows.at(120);
  EXPECT_EQ(hover.at("vsi"), 0);
  EXPECT_NEAR(hover.at("altitude") - 64, 330, 10);
  // Forward flight at 45 degrees, level at about 175 by 24 s.
  const Row& level = rows.at(195);
  EXPECT_EQ(level.at("nozzle_angle"), 45);
  EXPECT_EQ(level.at("vsi"), 0);
  EXPECT_NEAR(level.at("altitude") - 64, 175, 5);
  // Round to the south and back north, then the touch-down on the site at 68.5 s...
  const Row* down = first(rows, 200, [](const Row& r) { return r.at("on_ground") != 0; });
  ASSERT_NE(down, nullptr);
  EXPECT_NEAR(down->at("frame"), 548, 2);
  EXPECT_TRUE(over_home_site(*down));
  EXPECT_EQ(down->at("gear_up"), 0);
  // ... and with the throttle closed the tanks full again.
  EXPECT_EQ(rows.back().at("throttle"), 0);
  EXPECT_EQ(rows.back().at("fuel"), 248);
  EXPECT_TRUE(over_home_site(rows.back()));
}

TEST(ReadmeFlights, TheConventionalTakeOffLeavesTheGroundOnTheSiteAndClimbs) {
  const auto rows = fly("conventional-take-off.txt");
  ASSERT_GT(rows.size(), 170u);
  const Row* roll = first(rows, 0, [](const Row& r) { return r.at("speed") > 0; });
  ASSERT_NE(roll, nullptr);
  EXPECT_NEAR(roll->at("frame"), 38, 1);  // 4.75 s
  const Row* lift = first(rows, 0, [](const Row& r) { return r.at("on_ground") == 0; });
  ASSERT_NE(lift, nullptr);
  EXPECT_NEAR(lift->at("frame"), 58, 1);  // 7.25 s
  EXPECT_TRUE(over_home_site(*lift));
  // The climb settles at about 32 degrees and 94.
  EXPECT_EQ(rows.back().at("gear_up"), 1);
  EXPECT_EQ(rows.back().at("speed") >> 8, 94);
  EXPECT_EQ(rows.back().at("pitch"), -95);
}

}  // namespace
}  // namespace vex
