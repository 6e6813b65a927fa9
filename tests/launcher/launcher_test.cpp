// The launcher's search, prompt loop and pictures on a headless machine, and the real
// launcher program starting a game.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "launcher/launcher.h"
#include "tests/platform/machine/temp_dir.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/script.h"

namespace vex {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

std::string read_all(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// A stand-in for the game: a program that writes how it was started.
void fake_game(const fs::path& dir, bool executable = true) {
  fs::create_directories(dir);
  std::ofstream(dir / "vex") << "#!/bin/sh\necho \"$0 $*\" > started.txt\n";
  if (executable) fs::permissions(dir / "vex", fs::perms::owner_all, fs::perm_options::add);
}

struct LauncherRun : test::InTempDir {
  Script script;
  std::unique_ptr<HeadlessMachine> m;
  std::unique_ptr<launcher::Launcher> l = std::make_unique<launcher::Launcher>();
  void start(const std::string& keys = "", bool ega = true) {
    std::string error;
    ASSERT_TRUE(script_parse("keys", keys + "wait 100000\n", &script, &error)) << error;
    MachineOptions o;
    o.headless = true;
    o.ega = ega;
    m = std::make_unique<HeadlessMachine>(o, &script);
    m->throw_on_quit = true;
    launcher::launcher_start(*l, *m);
  }
};

TEST_F(LauncherRun, TheSearchGoesHereThenTheDrivesFromTheLast) {
  struct Case {
    Strings game_in;  // directories holding the game
    Strings drives;
    Strings probed;
    std::string started;
  } cases[] = {
      // Here: no drive probed, no drive in the name.
      {{"."}, {"A", "B"}, {"./vex"}, "./vex"},
      // On the first of two drives: the second is probed first.
      {{"A"}, {"A", "B"}, {"./vex", "B/vex", "A/vex"}, "A/vex"},
      {{"B", "A"}, {"A", "B"}, {"./vex", "B/vex"}, "B/vex"},
      {{"C"}, {"A", "B", "C"}, {"./vex", "C/vex"}, "C/vex"},
  };
  for (const Case& c : cases) {
    l = std::make_unique<launcher::Launcher>();
    l->drives = c.drives;
    for (const std::string& d : c.drives) fs::create_directories(d);
    for (const std::string& d : c.game_in) fake_game(d);
    start();
    EXPECT_EQ(launcher::find_game(*l, *m), c.started);
    EXPECT_EQ(l->probed, c.probed);
    for (const std::string& d : c.game_in) fs::remove(fs::path(d) / "vex");
  }
}

TEST_F(LauncherRun, WithoutTheGameItAsksForTheDiskAndSearchesAgainAfterEachKey) {
  fs::create_directories("A");
  fs::create_directories("B");
  // Distinct pictures, so the screen shows which one is up.
  std::ofstream("HLOAD.LOD", std::ios::binary) << std::string(16384, '\x55');
  std::ofstream("MLOAD2.LOD", std::ios::binary) << std::string(16384, '\xAA');
  l->drives = {"A", "B"};
  // Every search after a key probes here, B, A with the title up; the third finds it on A.
  const Strings order = {"./vex", "B/vex", "A/vex"};
  int a_probes = 0;
  l->probe = [&](const std::string& name) {
    EXPECT_EQ(name, order[(l->probed.size() - 1) % 3]);
    if (l->probed.size() <= 3) return false;  // the search before the prompt
    EXPECT_EQ(m->screen[0], 0x55);
    return name == "A/vex" && ++a_probes == 3;
  };
  start("wait 50\nscreenshot first.lod\ntap SPACE\ntap A\nscreenshot again.lod\ntap ENTER\n");
  EXPECT_EQ(launcher::find_game(*l, *m), "A/vex");
  EXPECT_EQ(l->probed.size(), 12u);
  EXPECT_EQ(l->keys_waiting, 0);
  EXPECT_TRUE(read_all("first.lod") == std::string(16384, '\xAA'));  // the prompt waits
  EXPECT_TRUE(read_all("again.lod") == std::string(16384, '\xAA'));
  EXPECT_EQ(m->screen[100], 0x55);  // the title is up when the game starts
}

// The prompt says "put it in this folder or beside the launcher": a game put in any place of
// the search while it shows is found at the next key, the current folder first.
TEST_F(LauncherRun, AGamePutInAnyPlaceOfTheSearchWhileThePromptShowsIsFound) {
  struct Case {
    std::string put_in;
    std::string started;
    Strings loop_probes;  // after the search before the prompt
  } cases[] = {
      {".", "./vex", {"./vex"}},
      {"B", "B/vex", {"./vex", "B/vex"}},
      {"A", "A/vex", {"./vex", "B/vex", "A/vex"}},
  };
  for (const Case& c : cases) {
    l = std::make_unique<launcher::Launcher>();
    l->drives = {"A", "B"};
    fs::create_directories("A");
    fs::create_directories("B");
    // The game is copied in once the search before the prompt has failed.
    l->probe = [&](const std::string& name) {
      const bool found = launcher::probe_file(name);
      if (l->probed.size() == 3) fake_game(c.put_in);
      return found;
    };
    start("wait 50\ntap SPACE\n");
    EXPECT_EQ(launcher::find_game(*l, *m), c.started) << c.put_in;
    EXPECT_EQ(Strings(l->probed.begin() + 3, l->probed.end()), c.loop_probes) << c.put_in;
    fs::remove(fs::path(c.put_in) / "vex");
  }
}

// Shift, Ctrl, Alt or a lock key alone is no answer to the prompt: it stays up and nothing is
// probed until a key that types.
TEST_F(LauncherRun, ThePromptDoesNotTakeAShiftCtrlAltOrLockKeyAlone) {
  std::ofstream("MLOAD2.LOD", std::ios::binary) << std::string(16384, '\xAA');
  fs::create_directories("A");
  l->drives = {"A"};
  l->probe = [&](const std::string&) { return l->probed.size() > 2; };
  start(
      "wait 50\ntap LSHIFT\ntap RSHIFT\ntap CTRL\ntap ALT\ndown LSHIFT\nwait 2000\n"
      "up LSHIFT\nscreenshot still.lod\ntap TAB\n");
  EXPECT_EQ(launcher::find_game(*l, *m), "./vex");
  EXPECT_TRUE(read_all("still.lod") == std::string(16384, '\xAA'));
  EXPECT_EQ(l->probed.size(), 3u);  // the search, then one after the Tab
  EXPECT_GE(m->now_us(), 2050000u);
}

TEST_F(LauncherRun, PicturesComeFromHereElseBesideTheLauncherAndAMissingOneIsBlack) {
  fs::create_directories("home");
  std::ofstream("home/HLOAD.LOD", std::ios::binary) << std::string(16384, '\x11');
  std::ofstream("MLOAD2.LOD", std::ios::binary) << std::string(100, '\x22');  // short
  l->home_dir = "home";
  start("", false);
  EXPECT_TRUE(std::string(l->title, l->title + 16384) == std::string(16384, '\x11'));
  EXPECT_EQ(l->prompt[99], 0x22);
  EXPECT_EQ(l->prompt[100], 0);
  // The four-colour mode with the game's CGA colours.
  EXPECT_EQ(m->video_mode(), 4);
  EXPECT_EQ(m->colour(2).r, 0xAA);
  EXPECT_EQ(m->colour(2).g, 0);

  fs::remove("MLOAD2.LOD");
  auto none = std::make_unique<launcher::Launcher>();
  launcher::launcher_start(*none, *m);
  EXPECT_TRUE(std::string(none->prompt, none->prompt + 16384) == std::string(16384, '\0'));
}

// ---- The launcher program -------------------------------------------------------------------

struct Program : test::InTempDir {
  std::string err;
  int run(const std::string& args) {
    const int st = std::system(("'" VEX_LAUNCHER "' " + args + " 2>err.txt").c_str());
    err = read_all("err.txt");
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
};

TEST_F(Program, ShowsTheTitleAndStartsTheGameWithTheOptionsItDoesNotUse) {
  fake_game(".");
  std::ofstream("l.txt") << "wait 100\nscreenshot title.lod\nwait 5000\n";
  EXPECT_EQ(run("--headless --adapter cga --script l.txt --trace t.csv -- --script g.txt"), 0)
      << err;
  EXPECT_EQ(read_all("started.txt"),
            "./vex --headless --adapter cga --trace t.csv --script g.txt\n");
  // The title picture shipped beside the launcher, as it was on the screen.
  EXPECT_TRUE(read_all("title.lod") == read_all(VEX_BUILD_DIR "/HLOAD.LOD"));
}

TEST_F(Program, FindsTheGameOnADriveAndStartsThatOne) {
  fs::create_directories("A");
  fake_game("B");
  EXPECT_EQ(run("--headless --drive A --drive B"), 0) << err;
  EXPECT_EQ(read_all("started.txt"), "B/vex --headless\n");
}

TEST_F(Program, AFailedStartSaysWhyAndEndsWithAnError) {
  fake_game(".", false);  // there, but not a program
  EXPECT_EQ(run("--headless"), 1);
  EXPECT_EQ(err, "launcher: cannot start the game './vex': Permission denied\n");
  EXPECT_EQ(run("--headless --drive"), 2);
  EXPECT_NE(err.find("'--drive' needs a directory"), std::string::npos);
}

TEST_F(Program, PromptsForTheDiskWhileTheGameIsNowhere) {
  fs::create_directories("A");
  std::ofstream("l.txt") << "wait 100\nscreenshot prompt.lod\ntap SPACE\nwait 100\n";
  EXPECT_EQ(run("--headless --drive A --script l.txt"), 0) << err;  // the script ran out
  EXPECT_TRUE(read_all("prompt.lod") == read_all(VEX_BUILD_DIR "/MLOAD2.LOD"));
  EXPECT_FALSE(fs::exists("started.txt"));
}

TEST_F(Program, StartsTheRealGame) {
  fs::create_symlink(VEX_BINARY, "vex");
  std::ofstream("g.txt") << "wait 500\nscreenshot menu.lod\n";
  EXPECT_EQ(run("--headless -- --script g.txt"), 0) << err;
  const std::string menu = read_all("menu.lod");
  ASSERT_EQ(menu.size(), 16384u);
  EXPECT_TRUE(menu != read_all(VEX_BUILD_DIR "/HLOAD.LOD"));  // the game's own menu is up
  EXPECT_TRUE(menu != std::string(16384, '\0'));
}

}  // namespace
}  // namespace vex
