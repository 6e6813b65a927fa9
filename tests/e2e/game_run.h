// Runs of the real program, headless, driven by an input script from its start: what it
// showed is read back from raw screen dumps, what it did from the trace.
#pragma once

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vex::test {

namespace fs = std::filesystem;

// One run of the program in a fresh directory of its own.
struct GameRun {
  fs::path dir;
  int status = -1;

  GameRun(const std::string& name, const std::string& script) {
    dir = fs::temp_directory_path() / ("vex_e2e_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << script;
    const std::string cmd = "cd '" + dir.string() +
                            "' && '" VEX_BINARY
                            "' --headless --script script.txt --trace trace.csv > out.txt 2>&1";
    const int rc = std::system(cmd.c_str());
    status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  ~GameRun() {
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
  }

  std::vector<uint8_t> screen(const std::string& file) const {
    std::ifstream in(dir / file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    return bytes;
  }

  // The trace as rows of named columns.
  std::vector<std::map<std::string, long>> trace() const {
    std::ifstream in(dir / "trace.csv");
    std::string line;
    std::vector<std::string> names;
    std::vector<std::map<std::string, long>> rows;
    if (!std::getline(in, line)) return rows;
    std::stringstream h(line);
    for (std::string n; std::getline(h, n, ',');) names.push_back(n);
    while (std::getline(in, line)) {
      std::stringstream r(line);
      std::map<std::string, long> row;
      size_t i = 0;
      for (std::string v; std::getline(r, v, ',') && i < names.size(); ++i)
        row[names[i]] = std::stol(v);
      rows.push_back(row);
    }
    return rows;
  }
};

// From the program's start to the end of the skill row: the type box moved with the arrow
// keys from its start on "COMBAT", Enter, the skill box moved from "COMMANDER", Enter.
inline std::string choose(const std::string& type_keys, const std::string& skill_keys) {
  // One tap per key: each is a press of its own.
  auto taps = [](const std::string& keys) {
    std::string out;
    std::stringstream ss(keys);
    for (std::string k; ss >> k;) out += "tap " + k + "\n";
    return out;
  };
  return "wait 300\n" + taps(type_keys) + "tap ENTER\n" + taps(skill_keys) + "tap ENTER\n";
}

// Standing on the home site: 13 frames fill the tanks, the throttle held shut meanwhile; then
// the throttle opened and held, the nose pulled up early in the take-off run (the run must
// leave the ground before it leaves the site's square) and a climb away.
inline const char* const kTakeOff =
    "frames 13\n"
    "down P\nframes 28\n"
    "down SLASH\nframes 10\nup SLASH\n"
    "frames 30\nup P\n";

}  // namespace vex::test
