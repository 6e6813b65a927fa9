// The programs installed as the package lays them out (PREFIX/games, PREFIX/share/games/vex):
// the launcher takes its pictures from the data folder and finds the game beside itself;
// the game started to play keeps the player's files in the player's data folder, while an
// automated run stays in its working directory.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "tests/platform/machine/temp_dir.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

struct Installed : test::InTempDir {
  fs::path games, data, player;
  void SetUp() override {
    test::InTempDir::SetUp();
    games = dir_ / "prefix/games";
    data = dir_ / "prefix/share/games/vex";
    player = dir_ / "home/data/vex";
    fs::create_directories(games);
    fs::create_directories(data);
    fs::create_directories("elsewhere");
    fs::copy_file(VEX_LAUNCHER, games / "launcher");
  }
  // Runs a program of the prefix in "elsewhere", as a menu entry or a shell would.
  int run(const std::string& program, const std::string& args) {
    const std::string cmd = "cd elsewhere && XDG_DATA_HOME='" + (dir_ / "home/data").string() +
                            "' '" + (games / program).string() + "' " + args + " 2>../err.txt";
    const int st = std::system(cmd.c_str());
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
};

TEST_F(Installed, TheLauncherShowsThePicturesOfTheDataFolderAndStartsTheGameBesideIt) {
  std::ofstream(data / "HLOAD.LOD", std::ios::binary) << std::string(16384, '\x5A');
  std::ofstream(games / "vex") << "#!/bin/sh\necho \"$0 $*\" > started.txt\n";
  fs::permissions(games / "vex", fs::perms::owner_all, fs::perm_options::add);
  std::ofstream("elsewhere/l.txt") << "wait 100\nscreenshot title.lod\nwait 5000\n";
  EXPECT_EQ(run("launcher", "--headless --script l.txt"), 0) << read_all("err.txt");
  EXPECT_TRUE(read_all("elsewhere/title.lod") == std::string(16384, '\x5A'));
  EXPECT_EQ(read_all("elsewhere/started.txt"), (games / "vex").string() + " --headless\n");
}

TEST_F(Installed, TheGameStartedToPlayGoesIntoThePlayersFolderAndAnAutomatedRunStaysPut) {
  fs::copy_file(VEX_BINARY, games / "vex");
  // To play (a window on SDL's invisible driver): the folder is made and the game runs in it.
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir("elsewhere") != 0) _exit(126);
    setenv("XDG_DATA_HOME", (dir_ / "home/data").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl((games / "vex").c_str(), "vex", static_cast<char*>(nullptr));
    _exit(127);
  }
  std::error_code ec;
  fs::path cwd;
  for (int i = 0; i < 200 && cwd != player; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    cwd = fs::read_symlink("/proc/" + std::to_string(pid) + "/cwd", ec);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  EXPECT_EQ(cwd, player);
  // Automated: its outputs where the command line says, relative to where it was started.
  fs::remove_all(player);
  std::ofstream("elsewhere/s.txt") << "wait 300\n";
  EXPECT_EQ(run("vex", "--headless --script s.txt --trace t.csv"), 0) << read_all("err.txt");
  EXPECT_TRUE(fs::exists("elsewhere/t.csv"));
  EXPECT_FALSE(fs::exists(player));
}

}  // namespace
}  // namespace vex
