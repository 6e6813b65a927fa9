// End-to-end runs of the real program, headless, with input scripts, each in a fresh game
// directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int status = -1;
  std::string out, err;
};

std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class VexRun : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/vex-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  void write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
  }

  // Runs vex with the arguments in the game directory; a run that hangs is killed.
  RunResult run(const std::vector<std::string>& args) {
    const fs::path out = dir_ / ".stdout", err = dir_ / ".stderr";
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir_.c_str()) != 0) _exit(126);
      const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(o, 1);
      dup2(e, 2);
      alarm(60);
      std::vector<char*> argv;
      std::string bin = VEX_BINARY;
      argv.push_back(bin.data());
      std::vector<std::string> copy = args;
      for (std::string& a : copy) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(bin.c_str(), argv.data());
      _exit(127);
    }
    int ws = 0;
    waitpid(pid, &ws, 0);
    RunResult r;
    r.status = WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
    r.out = slurp(out);
    r.err = slurp(err);
    fs::remove(out);
    fs::remove(err);
    return r;
  }

  fs::path dir_;
};

std::vector<std::string> split(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::stringstream in(s);
  std::string p;
  while (std::getline(in, p, sep)) parts.push_back(p);
  return parts;
}

TEST_F(VexRun, AUsedUpScriptEndsWithStatusZeroAfterItsScreenshotsAndTrace) {
  write("s.txt", "wait 300\nscreenshot shot.raw\nscreenshot shot.png\nwait 700\n");
  const RunResult r = run({"--headless", "--script", "s.txt", "--trace", "trace.csv"});
  EXPECT_EQ(r.status, 0) << r.err;

  EXPECT_EQ(fs::file_size(dir_ / "shot.raw"), 16384u);

  const std::string png = slurp(dir_ / "shot.png");
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
  EXPECT_EQ(png.compare(12, 4, "IHDR"), 0);
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(png[at])) << 24) | (uint32_t(uint8_t(png[at + 1])) << 16) |
           (uint32_t(uint8_t(png[at + 2])) << 8) | uint8_t(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 320u);
  EXPECT_EQ(be32(20), 200u);

  const std::vector<std::string> lines = split(slurp(dir_ / "trace.csv"), '\n');
  ASSERT_FALSE(lines.empty());
  const std::vector<std::string> header = split(lines[0], ',');
  for (const char* column : {"frame",          "sim_type",       "skill_level",
                             "mission_number", "altitude",       "speed",
                             "pitch",          "roll",           "heading",
                             "pos_x",          "pos_z",          "vsi",
                             "throttle",       "nozzle_angle",   "elevator",
                             "aileron",        "rudder",         "flaps",
                             "gear_up",        "brakes",         "on_ground",
                             "fuel",           "bombs",          "missiles",
                             "cannon_rounds",  "crash_reason",   "mission_complete",
                             "damage_level",   "kills_aircraft", "kills_sam_sites",
                             "kills_tanks",    "tone_hz"}) {
    EXPECT_EQ(std::count(header.begin(), header.end(), column), 1) << column;
  }
  // Every row has a plain decimal number in every column.
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> row = split(lines[i], ',');
    ASSERT_EQ(row.size(), header.size()) << lines[i];
    for (const std::string& v : row)
      EXPECT_TRUE(!v.empty() && v.find_first_not_of("-0123456789") == std::string::npos)
          << lines[i];
  }
}

TEST_F(VexRun, AnUnknownKeyStopsTheRunBeforeAnythingHappens) {
  write("s.txt", "screenshot early.raw\nwait 10\n\ntap FOO\n");
  const RunResult r = run({"--headless", "--script", "s.txt", "--trace", "trace.csv"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "s.txt:4: unknown key 'FOO'\n");
  EXPECT_FALSE(fs::exists(dir_ / "early.raw"));
  EXPECT_FALSE(fs::exists(dir_ / "trace.csv"));
}

TEST_F(VexRun, CtrlQEndsTheProgramThroughTheGamesOwnQuit) {
  // The game quits while the script still has commands: they never run.
  write("s.txt", "wait 500\ndown CTRL Q\nwait 5000\nscreenshot late.raw\n");
  const RunResult r = run({"--headless", "--script", "s.txt"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fs::exists(dir_ / "late.raw"));
}

TEST_F(VexRun, OptionsHelpVersionAndABadOption) {
  RunResult r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("usage: vex", 0), 0u);
  r = run({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("vex ", 0), 0u);
  r = run({"--headless", "--frobnicate"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "vex: unknown option '--frobnicate' (try 'vex --help')\n");
}

}  // namespace
