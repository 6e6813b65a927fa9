// The real program, headless, driven by input scripts: the flight-data trace shows the
// take-off run and the hover as the flight rules give them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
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

namespace fs = std::filesystem;

using Row = std::map<std::string, long>;

struct TracedRun {
  fs::path dir;
  std::vector<Row> rows;
  int status = -1;

  explicit TracedRun(const std::string& script) {
    dir = fs::temp_directory_path() / ("vex_flight_e2e_" + std::to_string(::getpid()) + "_" +
                                       std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << script;
    const std::string cmd = "cd '" + dir.string() +
                            "' && '" VEX_BINARY
                            "' --headless --script script.txt --trace trace.csv";
    status = std::system(cmd.c_str());
    std::ifstream in(dir / "trace.csv");
    std::string line;
    std::vector<std::string> names;
    if (std::getline(in, line)) names = split(line);
    while (std::getline(in, line)) {
      const std::vector<std::string> cells = split(line);
      Row r;
      for (size_t i = 0; i < names.size() && i < cells.size(); ++i)
        r[names[i]] = std::stol(cells[i]);
      rows.push_back(r);
    }
  }
  ~TracedRun() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  static std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, ',')) out.push_back(cell);
    return out;
  }
};

// From the program's start: "COMBAT" and "COMMANDER" as the menu offers them, then the 13
// frames on the home site that fill the empty tanks (the throttle is held shut meanwhile).
const std::string kMenuAndRefuel = "wait 300\ntap ENTER\ntap ENTER\nframes 13\n";

TEST(FlightEndToEnd, TakeOffRunLiftOffAndClimb) {
  TracedRun run(
      kMenuAndRefuel +
      "frames 2\n"
      "down P\n"  // open the throttle and hold it
      "frames 30\n"
      "down SLASH\n"  // then pull the nose up for a second, before the run leaves the site
      "frames 8\n"
      "up SLASH\n"
      "frames 100\n"
      "quit\n");
  ASSERT_EQ(run.status, 0);
  ASSERT_GE(run.rows.size(), 150u);
  EXPECT_EQ(run.rows[0]["skill_level"], 1);

  int ground_roll = 0, flight_law = 0, still = 0;
  size_t lift_off = 0;
  for (size_t i = 1; i < run.rows.size(); ++i) {
    Row& prev = run.rows[i - 1];
    Row& r = run.rows[i];
    const long delta = r["speed"] - prev["speed"];
    const bool ground_law = prev["on_ground"] == 255 && (prev["speed"] >> 8) < 15;
    if (ground_law && r["throttle"] >= 80) {
      EXPECT_EQ(delta, 512) << "frame " << r["frame"];
      ++ground_roll;
    } else if (ground_law && r["throttle"] >= 31) {
      EXPECT_EQ(delta, 0) << "frame " << r["frame"];
      ++still;
    } else if (!ground_law && r["nozzle_angle"] == 0) {
      EXPECT_LE(delta, 256) << "frame " << r["frame"];
      EXPECT_GE(delta, -256) << "frame " << r["frame"];
      ++flight_law;
    }
    if (!lift_off && r["on_ground"] == 0) lift_off = i;
  }
  EXPECT_GE(ground_roll, 6);  // from throttle 80 to speed 15: 2.0 a frame
  EXPECT_GE(still, 10);       // throttle 31..79: no acceleration
  EXPECT_GE(flight_law, 50);
  // The elevator goes to the trim on the press, then pulls; the nose rises and the jet climbs
  // (the trim it returns to was set at a lower speed, so the nose goes on rising slowly).
  ASSERT_GT(lift_off, 13u + 2u + 30u);  // after the pull
  const Row& last = run.rows.back();
  EXPECT_LT(last.at("pitch"), 0);
  EXPECT_GT(last.at("altitude"), 1000);
  EXPECT_GT(last.at("vsi"), 0);
  EXPECT_EQ(last.at("on_ground"), 0);
  EXPECT_NE(last.at("pos_z"), 0x9000);  // flown north off the home site
  for (size_t i = lift_off + 1; i < lift_off + 20; ++i) {
    EXPECT_GT(run.rows[i]["altitude"], run.rows[i - 1]["altitude"])
        << "frame " << run.rows[i]["frame"];
  }
}

TEST(FlightEndToEnd, HoverLiftFigures) {
  TracedRun run(kMenuAndRefuel +
                "frames 2\n"
                "down 3\n"  // nozzles down
                "frames 1\n"
                "up 3\n"
                "down P\n"
                "frames 450\n"
                "quit\n");
  ASSERT_EQ(run.status, 0);
  ASSERT_GE(run.rows.size(), 450u);
  int full_low = 0, full_mid = 0, weak = 0;
  for (size_t i = 1; i < run.rows.size(); ++i) {
    const Row& prev = run.rows[i - 1];
    const Row& r = run.rows.at(i);
    ASSERT_EQ(r.at("pitch"), 0);
    ASSERT_EQ(r.at("roll"), 0);
    if (r.at("nozzle_angle") != 90) continue;
    const long climb = r.at("altitude") - prev.at("altitude");
    const long alt_hi = prev.at("altitude") >> 8;
    if (r.at("throttle") < 160) {
      // Below half throttle the lift is -3: the jet sits on the ground.
      EXPECT_EQ(r.at("altitude"), 64);
      EXPECT_EQ(r.at("on_ground"), 255);
      ++weak;
    } else if (r.at("throttle") == 248 && alt_hi == 0) {
      // Full throttle, no tilt, low: lift 124 - 80 = 44, climb value 2 * 256, 8 units a frame.
      EXPECT_EQ(r.at("vsi"), 2);
      EXPECT_EQ(climb, 8);
      ++full_low;
    } else if (r.at("throttle") == 248 && alt_hi >= 4 && alt_hi < 8) {
      // The lift fades with height: 44 - 16..28 gives 1 * 256, 4 units a frame.
      EXPECT_EQ(r.at("vsi"), 1);
      EXPECT_EQ(climb, 4);
      ++full_mid;
    }
  }
  EXPECT_GE(weak, 30);
  EXPECT_GE(full_low, 10);
  EXPECT_GE(full_mid, 100);
  // From high byte 8 the lift is 12 >> 4 = 0: the jet hangs at 2048.
  const Row& last = run.rows.back();
  EXPECT_EQ(last.at("altitude"), 2048);
  EXPECT_EQ(last.at("vsi"), 0);
  EXPECT_EQ(last.at("on_ground"), 0);
  EXPECT_EQ(last.at("pos_x"), 0x3000);  // no drift without a tilt
  EXPECT_EQ(last.at("pos_z"), 0x9000);
}

// The take-off flown on the emulated stick: J with the stick centred calibrates it, then the
// stick's positions move the elevator and ailerons as the cursor keys would, and its fire
// button fires one burst per press.
TEST(FlightEndToEnd, TakeOffOnTheJoystick) {
  TracedRun run(kMenuAndRefuel +
                "stick 128 128\n"
                "tap J\n"
                "frames 2\n"
                "down P\n"
                "frames 30\n"
                "stick 128 254\n"  // back: nose up
                "frames 8\n"
                "stick 128 128\n"
                "frames 60\n"
                "stick 0 128\n"  // left: roll left
                "frames 20\n"
                "stick 254 128\n"  // straight over to the right
                "frames 20\n"
                "stick 128 128\n"
                "frames 5\n"
                "button 2 down\n"
                "frames 5\n"
                "button 2 up\n"
                "frames 5\n"
                "quit\n");
  ASSERT_EQ(run.status, 0);
  ASSERT_GE(run.rows.size(), 150u);
  // Find the pull on the stick: the elevator steps up by 2 from the trim for its 8 frames.
  size_t pull = 0;
  for (size_t i = 1; i < run.rows.size() && !pull; ++i)
    if (run.rows[i]["elevator"] > run.rows[i - 1]["elevator"]) pull = i;
  ASSERT_GT(pull, 13u + 30u);
  for (size_t i = pull + 1; i < pull + 7; ++i)
    EXPECT_EQ(run.rows[i]["elevator"] - run.rows[i - 1]["elevator"], 2) << i;
  // Centred again: the elevator jumps back to the trim and stays there.
  EXPECT_LT(run.rows[pull + 9]["elevator"], run.rows[pull + 7]["elevator"]);
  EXPECT_EQ(run.rows[pull + 9]["elevator"], run.rows[pull + 20]["elevator"]);
  // Airborne and climbing on the stick alone, then the roll.
  size_t left = 0, right = 0, centred = 0;
  for (size_t i = pull; i < run.rows.size() && !centred; ++i) {
    const long ail = run.rows[i]["aileron"], before = run.rows[i - 1]["aileron"];
    if (!left && ail > 0) left = i;
    if (left && !right && ail < before) right = i;
    if (right && ail == 0 && before != 4) centred = i;
  }
  ASSERT_GT(left, pull);
  ASSERT_GT(right, left);
  ASSERT_GT(centred, right);
  EXPECT_EQ(run.rows[left - 1].at("on_ground"), 0);
  EXPECT_GT(run.rows[left - 1].at("altitude"), run.rows[pull].at("altitude") + 1000);
  // Left: the aileron steps 4 a frame to 60 and holds. Over to the right within one frame:
  // Z released and X pressed in the same reading, so it steps down at once, 4 a frame.
  for (size_t i = left; i < right; ++i)
    EXPECT_EQ(run.rows[i]["aileron"], std::min<long>(60, 4 * long(i - left + 1))) << i;
  EXPECT_EQ(right - left, 20u);
  for (size_t i = right; i < centred; ++i)
    EXPECT_EQ(run.rows[i]["aileron"], 56 - 4 * long(i - right)) << i;
  EXPECT_EQ(centred - right, 20u);
  EXPECT_GT(run.rows[right - 1].at("roll"), 0);  // rolled left
  // Five frames with the button held: one burst.
  EXPECT_EQ(run.rows[centred].at("cannon_rounds") - run.rows.back().at("cannon_rounds"), 8);
}

}  // namespace
}  // namespace vex
