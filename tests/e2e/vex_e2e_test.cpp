// End-to-end runs of the real program, headless, with input scripts, each in a fresh game
// directory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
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

  // Runs vex with the arguments in the game directory, with environment variables set (or,
  // given null, unset); a run that hangs is killed.
  using Env = std::vector<std::pair<const char*, const char*>>;
  RunResult run(const std::vector<std::string>& args, const Env& env = {}) {
    const fs::path out = dir_ / ".stdout", err = dir_ / ".stderr";
    const pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir_.c_str()) != 0) _exit(126);
      const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(o, 1);
      dup2(e, 2);
      alarm(60);
      // Never the developer's own settings, even outside ctest.
      setenv("XDG_CONFIG_HOME", (dir_ / ".config").c_str(), 1);
      for (const auto& [name, value] : env) value ? setenv(name, value, 1) : unsetenv(name);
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

// A script that waits for game frames where none run (the menu) ends after the virtual hour,
// and the message names the line and why; a long wait says only the hour, and a run without a
// script that it had none.
TEST_F(VexRun, AHeadlessRunStoppedAfterTheHourSaysWhyItWaited) {
  write("frames.txt", "wait 300\n# on the menu\nframes 5\n");
  const RunResult r = run({"--headless", "--script", "frames.txt"});
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("'frames' at line 3"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("use 'wait'"), std::string::npos) << r.err;
  write("wait.txt", "wait 3700000\n");
  const RunResult w = run({"--headless", "--script", "wait.txt"});
  EXPECT_EQ(w.status, 3);
  EXPECT_EQ(w.err, "vex: headless run passed one hour of virtual time; stopping\n");
  const RunResult none = run({"--headless"});
  EXPECT_EQ(none.status, 3);
  EXPECT_NE(none.err.find("with no --script"), std::string::npos) << none.err;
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

// Every output of a run that cannot be written in full: reported once, naming the file and
// the reason; the run goes on to its end, which is then status 4.
TEST_F(VexRun, AnOutputThatCannotBeWrittenEndsTheRunWithStatusFour) {
  struct Case {
    std::string trace, shot, error;
  } cases[] = {
      {"/dev/full", "", "vex: cannot write the trace file '/dev/full': No space left on device\n"},
      {"no/t.csv", "", "vex: cannot write the trace file 'no/t.csv': No such file or directory\n"},
      {"", "/dev/full", "vex: cannot write the screenshot '/dev/full': No space left on device\n"},
      {"", "no/s.raw", "vex: cannot write the screenshot 'no/s.raw': No such file or directory\n"},
      {"", "no/s.png", "vex: cannot write the screenshot 'no/s.png': No such file or directory\n"},
  };
  for (const Case& c : cases) {
    write("s.txt", "wait 300\n" + (c.shot.empty() ? "" : "screenshot " + c.shot + "\n") +
                       "wait 300\nscreenshot after.raw\n");
    std::vector<std::string> args = {"--headless", "--script", "s.txt"};
    if (!c.trace.empty()) args.insert(args.end(), {"--trace", c.trace});
    const RunResult r = run(args);
    EXPECT_EQ(r.status, 4) << c.error;
    EXPECT_EQ(r.err, c.error);
    EXPECT_EQ(fs::file_size(dir_ / "after.raw"), 16384u) << "the run went on";
    fs::remove(dir_ / "after.raw");
  }
  EXPECT_FALSE(fs::exists(dir_ / "no"));
}

TEST_F(VexRun, AnOutputNamingTheScriptIsRefusedAndTheScriptKept) {
  write("s.txt", "wait 300\n");
  write("t.txt", "wait 300\nscreenshot ./t.txt\n");
  fs::create_symlink("s.txt", dir_ / "link.csv");
  RunResult r = run({"--headless", "--script", "s.txt", "--trace", "link.csv"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "vex: the trace file 'link.csv' is the script itself\n");
  r = run({"--headless", "--script", "t.txt"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "t.txt:2: screenshot './t.txt' is the script itself\n");
  EXPECT_EQ(slurp(dir_ / "s.txt"), "wait 300\n");
  EXPECT_EQ(slurp(dir_ / "t.txt"), "wait 300\nscreenshot ./t.txt\n");
}

TEST_F(VexRun, AnUnreadableScriptIsOneLineAndStatusTwo) {
  fs::create_directory(dir_ / "d");
  write("cr.txt", "wait 10\rtap \x1b[2J\rwait 10\r");
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"d", "vex: cannot read the script 'd': it is a directory\n"},
      {"/dev/zero", "vex: cannot read the script '/dev/zero': it is not a regular file\n"},
      {"cr.txt", "cr.txt:2: unknown key '\\x1b[2J'\n"},
  };
  for (const Case& c : cases) {
    const RunResult r = run({"--headless", "--script", c.script});
    EXPECT_EQ(r.status, 2) << c.script;
    EXPECT_EQ(r.err, c.error);
  }
}

TEST_F(VexRun, WithoutADisplayTheWindowedGameRefusesToRunInvisibly) {
  write("s.txt", "wait 100\nquit\n");
  const RunResult r =
      run({"--script", "s.txt"},
          {{"DISPLAY", nullptr}, {"WAYLAND_DISPLAY", nullptr}, {"SDL_VIDEODRIVER", nullptr}});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "vex: no display: run with --headless, or set DISPLAY\n");
}

TEST_F(VexRun, TheWindowedGameSaysOnlyItsOwnLinesAboutSoundAndScale) {
  // With no sound card the sound library says nothing of its own: at most the game's line.
  write("s.txt", "wait 100\nquit\n");
  const RunResult r = run({"--script", "s.txt", "--scale", "16"},
                          {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "alsa"}});
  EXPECT_EQ(r.status, 0) << r.err;
  std::string err = r.err;
  const std::string silent = "vex: no sound device; playing silent\n";
  if (const size_t at = err.find(silent); at != std::string::npos) err.erase(at, silent.size());
  // The dummy display is 1024 x 768: three whole scales fit.
  EXPECT_EQ(err, "vex: scale 16 does not fit the screen; using 3\n");
}

}  // namespace

namespace {

// The view's rows (the top 110 of the screen) of a screenshot, as RGB; empty when it is no PNG.
std::vector<uint8_t> view_rgb(const std::string& png) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, png.data(), png.size())) return {};
  img.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> px(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr) || img.width != 320) return {};
  px.resize(320 * 3 * 110);
  return px;
}

// The player's settings file counts in a window's run, under the command line, and a bad
// line in it is one warning; a headless run never reads it.
TEST_F(VexRun, ThePlayersSettingsCountInAWindowUnderTheCommandLineAndNeverHeadless) {
  fs::create_directories(dir_ / "cfg/vex");
  write("cfg/vex/vex.ini", "[display]\nadapter = cga\n[sound]\nvolume = loud\n");
  // In flight, where the two adapters' colours differ (brown against red). A window runs in
  // real time: the menu is given time to come up on a busy machine, and only the view is
  // compared, which stands still on the ground while the panel's map and gauges move.
  write("s.txt", "wait 1500\ntap ENTER\ntap ENTER\nframes 8\nscreenshot menu.png\nquit\n");
  const std::string cfg = (dir_ / "cfg").string();
  const Env window = {
      {"XDG_CONFIG_HOME", cfg.c_str()}, {"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
  auto menu = [&](const std::vector<std::string>& args) {
    fs::remove(dir_ / "menu.png");
    const RunResult r = run(args, window);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string warning =
        cfg + "/vex/vex.ini:4: bad volume 'loud' (0 to 100); using the default\n";
    const bool headless = args[0] == "--headless";
    EXPECT_EQ(r.err, headless ? "" : "vex: " + warning);
    return view_rgb(slurp(dir_ / "menu.png"));
  };
  const std::vector<uint8_t> cga = menu({"--headless", "--adapter", "cga", "--script", "s.txt"});
  const std::vector<uint8_t> ega = menu({"--headless", "--script", "s.txt"});
  ASSERT_FALSE(cga.empty() || cga == ega);
  EXPECT_TRUE(menu({"--script", "s.txt"}) == cga);                      // the file's adapter
  EXPECT_TRUE(menu({"--script", "s.txt", "--adapter", "ega"}) == ega);  // the command line wins
  EXPECT_FALSE(fs::exists(dir_ / "SAVELIST.DAT"));
}

}  // namespace
