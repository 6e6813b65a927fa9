// The launcher's probe for the game: a readable regular file (or a link to one) is the game;
// a directory named like it, a link to a directory and a missing name are not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "launcher/launcher.h"
#include "tests/platform/machine/temp_dir.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

using LauncherProbe = test::InTempDir;

TEST_F(LauncherProbe, OnlyAFileIsTheGame) {
  std::ofstream("game") << "#!/bin/sh\n";
  fs::create_directories("dir/vex");
  fs::create_symlink("game", "link-to-game");
  fs::create_symlink("dir/vex", "link-to-dir");
  struct Case {
    const char* path;
    bool found;
  } cases[] = {
      {"game", true},         {"link-to-game", true}, {"dir/vex", false},
      {"link-to-dir", false}, {"missing", false},     {"dir", false},
  };
  for (const Case& c : cases) EXPECT_EQ(launcher::probe_file(c.path), c.found) << c.path;
}

}  // namespace
}  // namespace vex
