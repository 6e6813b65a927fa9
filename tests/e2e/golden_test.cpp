// Golden flights: scripted flights whose whole flight-data trace is kept in tests/golden/.
// Any change in behaviour shows up as a changed trace. When a change is meant (a part of the
// game that joins the frame, a mended rule), rewrite the traces with
//   VEX_UPDATE_GOLDEN=1 build/tests/vex_tests --gtest_filter='Golden*'
// and review the difference before committing it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/platform/machine/temp_dir.h"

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

class Golden : public test::InTempDir, public ::testing::WithParamInterface<const char*> {};

TEST_P(Golden, FlightReproducesItsTrace) {
  const fs::path golden = fs::path(VEX_SOURCE_DIR) / "tests" / "golden";
  const std::string name = GetParam();
  const std::string cmd = std::string("'") + VEX_BINARY + "' --headless --script '" +
                          (golden / (name + ".txt")).string() +
                          "' --trace trace.csv > out.txt 2>&1";
  const int rc = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(rc) && WEXITSTATUS(rc) == 0) << slurp("out.txt");
  const std::string got = slurp("trace.csv");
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

INSTANTIATE_TEST_SUITE_P(Flights, Golden, ::testing::Values("circuit", "hover", "airborne"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace vex
