// The two flights the README tells step by step, flown from their scripts in docs/: they must
// still do what the README says they do, the README's tables must name the scripts' steps,
// and a pilot half a second early or late at any step must still land on the site (the first
// flight) or settle into the climb (the conventional take-off).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/game_run.h"

namespace vex {
namespace {

using Row = std::map<std::string, long>;

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string doc(const std::string& name) {
  return read_file(std::string(VEX_SOURCE_DIR "/docs/") + name);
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

// The trace of a flight, which must end normally and never crash.
std::vector<Row> fly(const std::string& name, const std::string& script) {
  test::GameRun run(name, script);
  EXPECT_EQ(run.status, 0) << name;
  std::vector<Row> rows = run.trace();
  EXPECT_FALSE(rows.empty()) << name;
  for (const Row& r : rows) {
    EXPECT_EQ(r.at("crash_reason"), 0) << name << " frame " << r.at("frame");
    if (r.at("crash_reason") != 0) break;
  }
  return rows;
}

std::vector<Row> fly(const std::string& name) {
  return fly(name.substr(0, name.find('.')), doc(name));
}

// ---- A docs script as its steps ---------------------------------------------------------------
//
// The menu is every line before the first `frames`; after it, a command with a comment starts
// a step (a row of the README's table), and the commands and waits after it without a comment
// belong to that step.

struct Line {
  std::string code;  // without its comment
  std::string note;  // the comment, empty when there is none
  int frames = -1;   // N of a `frames N` line, else -1
};

struct Step {
  int start = 0;            // frame the step starts at, counted from the end of the menu
  std::vector<Line> lines;  // its command first; ends at its last command
  std::string note;
};

struct FlightScript {
  std::vector<std::string> menu;
  std::vector<Step> steps;
  int end = 0;  // frame the script ends at
};

// A tap holds its key 200 ms and waits 200 ms more: about three frames.
constexpr int kTapFrames = 3;

int line_frames(const Line& l) {
  if (l.frames >= 0) return l.frames;
  return l.code.rfind("tap ", 0) == 0 ? kTapFrames : 0;
}

FlightScript split(const std::string& text) {
  FlightScript s;
  std::stringstream in(text);
  bool in_flight = false;
  int t = 0;
  for (std::string raw; std::getline(in, raw);) {
    Line l;
    const size_t hash = raw.find('#');
    l.code = raw.substr(0, hash);
    if (hash != std::string::npos) l.note = raw.substr(hash + 1);
    while (!l.code.empty() && l.code.back() == ' ') l.code.pop_back();
    if (l.code.rfind("frames ", 0) == 0) l.frames = std::stoi(l.code.substr(7));
    if (!in_flight && l.frames < 0) {
      s.menu.push_back(raw);
      continue;
    }
    in_flight = true;
    if (l.code.empty()) continue;
    if (l.frames < 0 && (!l.note.empty() || s.steps.empty())) s.steps.push_back({t, {}, l.note});
    if (!s.steps.empty()) s.steps.back().lines.push_back(l);
    t += line_frames(l);
  }
  for (Step& st : s.steps)
    while (st.lines.back().frames >= 0) st.lines.pop_back();
  s.end = t;
  return s;
}

// The same small generator everywhere, so a seed flies the same flight on every machine.
struct SplitMix {
  uint64_t x;
  int uniform(int lo, int hi) {
    x += 0x9E3779B97F4A7C15ull;
    uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return lo + static_cast<int>(z % static_cast<uint64_t>(hi - lo + 1));
  }
};

// The script with every step started up to half a second (four frames) early or late, and
// every wait inside a step (a hold) up to `hold` frames shorter or longer, or `pitch_hold`
// for a step of the elevator keys; the steps keep their order.
std::string jittered(const FlightScript& s, uint64_t seed, int hold, int pitch_hold) {
  SplitMix rng{seed};
  std::string out;
  for (const std::string& m : s.menu) out += m + "\n";
  int t = 0;
  for (const Step& st : s.steps) {
    const int start = std::max(st.start + rng.uniform(-4, 4), t);
    if (start > t) out += "frames " + std::to_string(start - t) + "\n";
    t = start;
    const std::string first_key = st.lines[0].code.substr(st.lines[0].code.find(' ') + 1);
    const int amplitude = first_key == "UP" || first_key == "DOWN" ? pitch_hold : hold;
    for (const Line& l : st.lines) {
      if (l.frames >= 0) {
        const int n = std::max(1, l.frames + rng.uniform(-amplitude, amplitude));
        out += "frames " + std::to_string(n) + "\n";
        t += n;
      } else {
        out += l.code + (l.note.empty() ? "" : "  #" + l.note) + "\n";
        t += line_frames(l);
      }
    }
  }
  out += "frames " + std::to_string(std::max(s.end - t, 1)) + "\n";
  return out;
}

// ---- The README's tables ------------------------------------------------------------------------

struct TableRow {
  std::string when, keys;
};

// The rows of the first table after the heading.
std::vector<TableRow> readme_table(const std::string& heading) {
  const std::string readme = read_file(VEX_SOURCE_DIR "/README.md");
  const size_t at = readme.find(heading);
  EXPECT_NE(at, std::string::npos) << heading;
  std::stringstream in(readme.substr(at == std::string::npos ? 0 : at));
  std::vector<TableRow> rows;
  bool header = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("|", 0) != 0) {
      if (header) break;
      continue;
    }
    if (!header) {  // the header and the line under it
      header = true;
      std::getline(in, line);
      continue;
    }
    std::vector<std::string> cells;
    std::stringstream cs(line.substr(1));
    for (std::string c; std::getline(cs, c, '|');) cells.push_back(c);
    EXPECT_GE(cells.size(), 3u) << line;
    if (cells.size() >= 2) rows.push_back({cells[0], cells[1]});
  }
  return rows;
}

// The "(N s)" a README cell or a script comment ends its reading with.
std::string time_of(const std::string& text) {
  const size_t open = text.find('(');
  const size_t close = text.find(" s)", open);
  if (open == std::string::npos || close == std::string::npos) return "";
  return text.substr(open + 1, close + 2 - open - 1);
}

// How the README names a script's key.
std::string key_name(const std::string& key) {
  if (key == "UP") return "cursor up";
  if (key == "DOWN") return "cursor down";
  return "`" + key + "`";
}

// One row for each step, in order (rows without keys have none): the row's time is the step
// comment's, and its keys name every key the step presses or lets go.
void expect_table_is_the_script(const std::string& heading, const std::string& name) {
  const FlightScript s = split(doc(name));
  std::vector<TableRow> rows;
  for (const TableRow& r : readme_table(heading))
    if (r.keys.find("none") == std::string::npos) rows.push_back(r);
  ASSERT_EQ(rows.size(), s.steps.size()) << name;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Step& st = s.steps[i];
    EXPECT_NE(time_of(st.note), "") << name << ": " << st.note;
    EXPECT_EQ(time_of(rows[i].when), time_of(st.note)) << name << ": " << rows[i].when;
    for (const Line& l : st.lines) {
      if (l.frames >= 0) continue;
      const std::string key = l.code.substr(l.code.find(' ') + 1);
      EXPECT_NE(rows[i].keys.find(key_name(key)), std::string::npos)
          << name << ": row \"" << rows[i].keys << "\" does not name " << key;
    }
  }
}

// ---- The first flight -----------------------------------------------------------------------

// Takes off, comes down on the home site with the undercarriage down, and ends standing there
// with the throttle closed and the tanks full.
void expect_lands_on_the_site(const std::vector<Row>& rows, const std::string& what) {
  ASSERT_GT(rows.size(), 300u) << what;
  const Row* lift = first(rows, 0, [](const Row& r) { return r.at("on_ground") == 0; });
  ASSERT_NE(lift, nullptr) << what;
  const Row* down =
      first(rows, lift->at("frame"), [](const Row& r) { return r.at("on_ground") != 0; });
  ASSERT_NE(down, nullptr) << what;
  EXPECT_TRUE(over_home_site(*down))
      << what << ": touch-down at " << down->at("pos_x") << ", " << down->at("pos_z");
  EXPECT_EQ(down->at("gear_up"), 0) << what;
  EXPECT_NE(rows.back().at("on_ground"), 0) << what;
  EXPECT_EQ(rows.back().at("throttle"), 0) << what;
  EXPECT_EQ(rows.back().at("fuel"), 248) << what;
  EXPECT_TRUE(over_home_site(rows.back())) << what;
}

TEST(ReadmeFlights, TheFirstFlightTakesOffHoversDriftsAndLandsOnTheSite) {
  const auto rows = fly("first-flight.txt");
  expect_lands_on_the_site(rows, "as written");
  ASSERT_GT(rows.size(), 340u);
  // Lift-off at 8¾ s; by 15 s the climb has stopped by itself at about 230.
  const Row* lift = first(rows, 0, [](const Row& r) { return r.at("on_ground") == 0; });
  ASSERT_NE(lift, nullptr);
  EXPECT_EQ(lift->at("frame"), 70);
  const Row& hover = rows.at(120);
  EXPECT_EQ(hover.at("vsi"), 0);
  EXPECT_NEAR(hover.at("altitude") - 64, 230, 10);
  EXPECT_EQ(hover.at("site_steering"), 0);
  EXPECT_EQ(rows.at(130).at("site_steering"), 1);  // "OVER GS" shows from the Q at 15½ s
  // Drifting forwards (north) at 21 s with the pitch at "-003", the drift gone by 24¾ s.
  const Row& drift = rows.at(168);
  EXPECT_EQ(drift.at("nozzle_angle"), 90);
  EXPECT_EQ(((drift.at("pitch") >> 2) * 360 + 128) / 256, 3);
  EXPECT_EQ(drift.at("speed") >> 8, drift.at("pitch"));
  EXPECT_GT(drift.at("pos_z"), rows.at(160).at("pos_z"));
  EXPECT_LE(rows.at(198).at("speed") >> 8, 2);
  EXPECT_EQ(rows.at(198).at("vsi"), 0);
  // The touch-down at 32½ s, sinking no faster than the landing allows.
  const Row* down = first(rows, 100, [](const Row& r) { return r.at("on_ground") != 0; });
  ASSERT_NE(down, nullptr);
  EXPECT_NEAR(down->at("frame"), 260, 2);
  EXPECT_EQ(rows.at(down->at("frame") - 1).at("vsi"), -1);
}

TEST(ReadmeFlights, TheFirstFlightLandsOnTheSiteWithEveryStepHalfASecondEarlyOrLate) {
  const FlightScript s = split(doc("first-flight.txt"));
  ASSERT_EQ(s.steps.size(), 8u);
  // The throttle holds may be up to half a second shorter or longer; the holds that tilt the
  // nose and level it end on the pitch readout, and a pilot watching it lets go within an
  // eighth of a second (one frame): a pitch held half a second too long drifts twice as fast.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    const std::string what = "seed " + std::to_string(seed);
    expect_lands_on_the_site(fly("first_jittered", jittered(s, seed, 4, 1)), what);
    if (HasFatalFailure()) return;
  }
}

// ---- The conventional take-off ------------------------------------------------------------

// Leaves the ground over the site and ends climbing steadily with the undercarriage up.
void expect_climbs_away(const std::vector<Row>& rows, const std::string& what) {
  ASSERT_GT(rows.size(), 170u) << what;
  const Row* lift = first(rows, 0, [](const Row& r) { return r.at("on_ground") == 0; });
  ASSERT_NE(lift, nullptr) << what;
  EXPECT_TRUE(over_home_site(*lift)) << what;
  EXPECT_EQ(first(rows, lift->at("frame"), [](const Row& r) { return r.at("on_ground") != 0; }),
            nullptr)
      << what;
  const Row& last = rows.back();
  EXPECT_EQ(last.at("gear_up"), 1) << what;
  EXPECT_GT(last.at("altitude") - 64, 2000) << what;
  EXPECT_GE(last.at("speed") >> 8, 60) << what;
  for (size_t i = rows.size() - 24; i < rows.size(); ++i)  // the last 3 s
    EXPECT_GT(rows[i].at("vsi"), 5) << what << " frame " << rows[i].at("frame");
}

TEST(ReadmeFlights, TheConventionalTakeOffLeavesTheGroundOnTheSiteAndClimbs) {
  const auto rows = fly("conventional-take-off.txt");
  expect_climbs_away(rows, "as written");
  const Row* roll = first(rows, 0, [](const Row& r) { return r.at("speed") > 0; });
  ASSERT_NE(roll, nullptr);
  EXPECT_NEAR(roll->at("frame"), 38, 1);  // 4¾ s
  const Row* lift = first(rows, 0, [](const Row& r) { return r.at("on_ground") == 0; });
  ASSERT_NE(lift, nullptr);
  EXPECT_NEAR(lift->at("frame"), 58, 1);  // 7¼ s
  // The climb settles at about 32 degrees and 94.
  EXPECT_EQ(rows.back().at("speed") >> 8, 94);
  EXPECT_EQ(rows.back().at("pitch"), -95);
}

TEST(ReadmeFlights, TheConventionalTakeOffClimbsWithEveryStepHalfASecondEarlyOrLate) {
  const FlightScript s = split(doc("conventional-take-off.txt"));
  ASSERT_EQ(s.steps.size(), 6u);
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    // Its holds too may be up to half a second shorter or longer.
    expect_climbs_away(fly("take_off_jittered", jittered(s, seed, 4, 4)),
                       "seed " + std::to_string(seed));
    if (HasFatalFailure()) return;
  }
}

// ---- The README and the scripts -------------------------------------------------------------

TEST(ReadmeFlights, TheReadmeTablesAreTheScriptsStepByStep) {
  expect_table_is_the_script("### Your first flight", "first-flight.txt");
  expect_table_is_the_script("### A conventional take-off", "conventional-take-off.txt");
}

// The jitter itself: it moves the steps and the holds inside them, and only those.
TEST(ReadmeFlights, TheJitterShiftsStepsAndKeepsTheirCommandsAndOrder) {
  const FlightScript s = split(
      "wait 300\ntap ENTER\nframes 16\ntap 3  # a (2 s)\nframes 20\ndown P  # b (5 s)\n"
      "frames 10\nup P\nframes 10\ndown UP  # c (7 s)\nframes 6\nup UP\nframes 30\n");
  ASSERT_EQ(s.menu.size(), 2u);
  ASSERT_EQ(s.steps.size(), 3u);
  EXPECT_EQ(s.steps[0].start, 16);
  EXPECT_EQ(s.steps[1].start, 39);
  EXPECT_EQ(s.steps[1].lines.size(), 3u);  // down, its hold, up
  EXPECT_EQ(s.steps[2].start, 59);
  EXPECT_EQ(s.end, 95);
  bool moved = false, held_longer = false;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    const FlightScript j = split(jittered(s, seed, 4, 1));
    ASSERT_EQ(j.steps.size(), 3u);
    EXPECT_EQ(j.menu, s.menu);
    EXPECT_EQ(j.steps[0].lines[0].code, "tap 3");
    EXPECT_NEAR(j.steps[0].start, 16, 4);
    EXPECT_NEAR(j.steps[1].start, 39, 4);
    EXPECT_NEAR(j.steps[1].lines[1].frames, 10, 4);
    EXPECT_EQ(j.steps[1].lines[2].code, "up P");
    EXPECT_NEAR(j.steps[2].lines[1].frames, 6, 1);  // a pitch hold
    EXPECT_EQ(j.steps[2].lines[2].code, "up UP");
    moved = moved || j.steps[0].start != 16 || j.steps[1].start != 39;
    held_longer = held_longer || j.steps[1].lines[1].frames > 11;
  }
  EXPECT_TRUE(moved);
  EXPECT_TRUE(held_longer);
}

}  // namespace
}  // namespace vex
