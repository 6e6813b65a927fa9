// Golden flights: scripted flights whose flight-data trace is kept in tests/golden/.
// Any change in behaviour shows up as a changed trace. When a change is meant (a part of the
// game that joins the frame, a mended rule), rewrite the traces with
//   VEX_UPDATE_GOLDEN=1 build/tests/vex_tests --gtest_filter='Golden*'
// and review the difference before committing it.
//
// The mission flights fly a mission to its end: their last row has the objective met and the
// script leaves a raw screen dump "complete.raw" of the mission-complete picture. The long
// flights to the enemy base keep every n-th row of their trace (and the last), which keeps the
// files small: the flight is deterministic, so a change anywhere shows in the next kept row.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "tests/e2e/screen_text.h"
#include "tests/platform/machine/temp_dir.h"
#include "vex/render/builtin_pictures.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The first line that differs, for the failure message.
std::string first_difference(const std::string& want, const std::string& got) {
  size_t line = 1, i = 0;
  while (i < want.size() && i < got.size() && want[i] == got[i]) line += want[i++] == '\n';
  auto line_at = [](const std::string& s, size_t pos) {
    const size_t b = s.rfind('\n', pos == 0 ? 0 : pos - 1);
    const size_t start = b == std::string::npos ? 0 : b + 1;
    return s.substr(start, s.find('\n', start) - start);
  };
  return "line " + std::to_string(line) + "\n  want: " + line_at(want, i) +
         "\n  got:  " + line_at(got, i);
}

struct Flight {
  const char* name;
  int stride;  // keep every stride-th row of the trace, and the last
  bool won;    // flown to the mission-complete picture
};

void PrintTo(const Flight& f, std::ostream* os) { *os << f.name; }

// The header, every stride-th row and the last row.
std::string thinned(const std::string& trace, int stride) {
  if (stride <= 1) return trace;
  std::string out, last;
  size_t pos = 0;
  long row = -1;  // the header is row -1
  while (pos < trace.size()) {
    size_t end = trace.find('\n', pos);
    end = end == std::string::npos ? trace.size() : end + 1;
    const std::string line = trace.substr(pos, end - pos);
    if (row < 0 || row % stride == 0) {
      out += line;
      last.clear();
    } else {
      last = line;
    }
    ++row;
    pos = end;
  }
  return out + last;
}

// The value of a named column in the last row of a trace, -1 when there is none.
long last_value(const std::string& trace, const std::string& column) {
  const size_t header_end = trace.find('\n');
  if (header_end == std::string::npos || trace.size() < header_end + 2) return -1;
  const size_t last_start = trace.rfind('\n', trace.size() - 2) + 1;
  if (last_start <= header_end) return -1;
  std::stringstream names(trace.substr(0, header_end));
  std::stringstream values(trace.substr(last_start));
  for (std::string n, v; std::getline(names, n, ',') && std::getline(values, v, ',');)
    if (n == column) return std::stol(v);
  return -1;
}

// Screen bytes of a raw dump that differ from the mission-complete picture.
int differing_from_mission_complete(const std::string& dump) {
  if (dump.size() != 16384) return -1;
  const auto* screen = reinterpret_cast<const uint8_t*>(dump.data());
  int differing = 0;
  for (int y = 0; y < 200; ++y)
    for (int col = 0; col < 80; ++col)
      if (screen[screen_offset(y, col)] != test::picture_byte(mission_complete_picture, y, col))
        ++differing;
  return differing;
}

class Golden : public test::InTempDir, public ::testing::WithParamInterface<Flight> {};

TEST_P(Golden, FlightReproducesItsTrace) {
  const fs::path golden = fs::path(VEX_SOURCE_DIR) / "tests" / "golden";
  const Flight flight = GetParam();
  const std::string name = flight.name;
  const std::string cmd = std::string("'") + VEX_BINARY + "' --headless --script '" +
                          (golden / (name + ".txt")).string() +
                          "' --trace trace.csv > out.txt 2>&1";
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << slurp("out.txt");
  const std::string full = slurp("trace.csv");
  if (flight.won) {
    EXPECT_EQ(last_value(full, "mission_complete"), 1) << name << ": the objective was not met";
    EXPECT_EQ(last_value(full, "crash_reason"), 0);
    EXPECT_EQ(differing_from_mission_complete(slurp("complete.raw")), 0)
        << name << ": the mission-complete picture is not on the screen at the end";
  }
  const std::string got = thinned(full, flight.stride);
  const fs::path want_path = golden / (name + ".csv");
  if (std::getenv("VEX_UPDATE_GOLDEN")) {
    std::ofstream(want_path, std::ios::binary) << got;
    GTEST_SKIP() << "rewrote " << want_path;
  }
  const std::string want = slurp(want_path);
  ASSERT_FALSE(want.empty()) << "no golden trace " << want_path;
  EXPECT_TRUE(want == got) << name << ": the flight no longer reproduces its trace at "
                           << first_difference(want, got);
}

INSTANTIATE_TEST_SUITE_P(Flights, Golden,
                         ::testing::Values(Flight{"circuit", 1, false}, Flight{"hover", 1, false},
                                           Flight{"airborne", 1, false},
                                           Flight{"mission0_red_mountain_pass", 4, true},
                                           Flight{"mission1_the_tea_party", 2, true},
                                           Flight{"mission2_asylum_run", 4, true},
                                           Flight{"mission3_insanity_flight", 4, true},
                                           Flight{"mission4_lucifers_own_backyard", 8, true},
                                           Flight{"mission5_the_mig_alley_gauntlet", 8, true},
                                           Flight{"mission6_operation_strike_force", 32, true},
                                           Flight{"combat", 32, true},
                                           Flight{"combat_practice", 32, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vex
