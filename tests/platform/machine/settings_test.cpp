// The player's settings file: what each line does, what a bad one says, and that writing
// back keeps the rest of the file and never loses the old one.
#include "vex/platform/machine/settings.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/platform/machine/temp_dir.h"
#include "vex/platform/machine/machine.h"

namespace vex {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), {}};
}

// What a settings text changes, in one line, for the table below.
std::string effect(const MachineOptions& o) {
  const MachineOptions d;
  std::string s;
  auto add = [&](const std::string& part) { s += (s.empty() ? "" : " ") + part; };
  if (o.scale != d.scale) add("scale=" + std::to_string(o.scale));
  if (o.window_w != d.window_w || o.window_h != d.window_h)
    add("size=" + std::to_string(o.window_w) + "x" + std::to_string(o.window_h));
  if (o.fullscreen != d.fullscreen) add(o.fullscreen ? "fullscreen" : "windowed");
  if (o.volume != d.volume) add("volume=" + std::to_string(o.volume));
  if (o.mute != d.mute) add(o.mute ? "mute" : "unmute");
  if (o.ega != d.ega) add(o.ega ? "ega" : "cga");
  for (const KeyRemap& k : o.key_map)
    add("key:" + std::to_string(k.host.code) + (k.host.extended ? "e" : "") + ">" +
        std::to_string(k.game.code) + (k.game.extended ? "e" : ""));
  return s;
}

TEST(Settings, EachLineHasItsEffectAndABadOneItsWarning) {
  const std::string d = "; using the default";
  using namespace std::string_literals;
  struct Case {
    std::string text;
    const char* effect;
    Strings warnings;
  } cases[] = {
      {"", "", {}},
      {"# only a comment\n\n; and another\n", "", {}},
      // Each key.
      {"[window]\nscale = 3\n", "scale=3", {}},
      {"[window]\nwidth = 1000\nheight = 700\n", "size=1000x700", {}},
      {"[window]\nfullscreen = yes\n", "fullscreen", {}},
      {"[WINDOW]\nFullScreen: On ; inline comment\n", "fullscreen", {}},
      {"[sound]\nvolume = 80\n", "volume=80", {}},
      {"[sound]\nmute = true\n", "mute", {}},
      {"[display]\nadapter = cga\n", "cga", {}},
      {"[display]\nadapter = EGA\n", "", {}},
      // Host keys: keypad 8 as cursor up; the last line for a key wins.
      {"[keys]\nkp8 = UP\nKP8 = DOWN\nINS = SPACE\n", "key:72>80e key:82e>57", {}},
      {"\xEF\xBB\xBF[sound]\r\nvolume = 7\r\n", "volume=7", {}},  // a BOM, CR LF lines
      // Bad values: that setting keeps its default, the others still count.
      {"[window]\nscale = 0\nfullscreen = yes\n",
       "fullscreen",
       {"vex.ini:2: bad scale '0' (1 to 16)" + d}},
      {"[window]\nscale = 3x\n", "", {"vex.ini:2: bad scale '3x' (1 to 16)" + d}},
      {"[window]\nwidth = 100\nheight = 700\n",
       "",
       {"vex.ini:2: bad width '100' (320 to 16384)" + d, "vex.ini:3: height without width" + d}},
      {"[window]\nwidth = 1000\n", "", {"vex.ini:2: width without height" + d}},
      {"[window]\nfullscreen = maybe\n", "", {"vex.ini:2: bad fullscreen 'maybe' (yes or no)" + d}},
      {"[sound]\nvolume = 101\nmute = 2\n",
       "",
       {"vex.ini:2: bad volume '101' (0 to 100)" + d, "vex.ini:3: bad mute '2' (yes or no)" + d}},
      {"[display]\nadapter = vga\n", "", {"vex.ini:2: bad adapter 'vga' (cga or ega)" + d}},
      {"[keys]\nHYPER = UP\nKP8 = WARP\n",
       "",
       {"vex.ini:2: unknown host key 'HYPER'" + d, "vex.ini:3: unknown game key 'WARP'" + d}},
      // Bad lines.
      {"[window]\nscale 3\nfullscreen = yes\n",
       "fullscreen",
       {"vex.ini:2: not a setting ('key = value') or a section ('[name]')" + d}},
      {"[window\nscale = 3\n",
       "",
       {"vex.ini:1: not a setting ('key = value') or a section ('[name]')" + d,
        "vex.ini:2: unknown setting 'scale' in []" + d}},
      {"volume = 5\n[sound]\nvolum = 5\n",
       "",
       {"vex.ini:1: unknown setting 'volume' in []" + d,
        "vex.ini:3: unknown setting 'volum' in [sound]" + d}},
      {"[sound]\nvolume = \x1b[2J\n", "", {"vex.ini:2: bad volume '\\x1b[2J' (0 to 100)" + d}},
      {"[sound]\nvolume = 9\0 0\nmute = yes\n"s, "mute", {"vex.ini:2: a NUL byte in the line" + d}},
  };
  for (const Case& c : cases) {
    MachineOptions o;
    Strings warnings;
    apply_settings_text("vex.ini", c.text, &o, &warnings);
    EXPECT_EQ(effect(o), c.effect) << c.text;
    EXPECT_EQ(warnings, c.warnings) << c.text;
  }
}

TEST(Settings, ALineTooLongForTheParserIsLeftOutWithAWarning) {
  MachineOptions o;
  Strings warnings;
  apply_settings_text("vex.ini", "[sound]\nmute = yes " + std::string(300, ' ') + "\nvolume = 3\n",
                      &o, &warnings);
  EXPECT_EQ(effect(o), "volume=3");
  EXPECT_EQ(warnings, Strings{"vex.ini:2: line longer than 198 characters; using the default"});
}

struct SettingsFile : test::InTempDir {};

TEST_F(SettingsFile, AMissingFileIsSilentAndAnUnreadableOneIsOneWarning) {
  struct Case {
    std::function<void()> make;
    Strings warnings;
  } cases[] = {
      {[] {}, {}},
      {[] { fs::create_directory("vex.ini"); },
       {"cannot read the settings 'vex.ini': it is not a regular file; using the defaults"}},
      {[] { std::ofstream("vex.ini") << std::string(70000, '#'); },
       {"cannot read the settings 'vex.ini': it is larger than 64 KiB; using the defaults"}},
      {[] { std::ofstream("vex.ini") << "[sound]\nvolume = 10\n"; }, {}},
  };
  for (const Case& c : cases) {
    fs::remove_all("vex.ini");
    c.make();
    MachineOptions o;
    Strings warnings;
    apply_settings_file("vex.ini", &o, &warnings);
    EXPECT_EQ(warnings, c.warnings);
  }
  MachineOptions o;
  Strings warnings;
  apply_settings_file("vex.ini", &o, &warnings);
  EXPECT_EQ(o.volume, 10);
}

TEST(Settings, ThePathFollowsXdgConfigHomeElseHome) {
  const char* old_xdg = std::getenv("XDG_CONFIG_HOME");
  const std::string keep_xdg = old_xdg ? old_xdg : "";
  const std::string keep_home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("HOME", "/home/p", 1);
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(settings_path(), "/cfg/vex/vex.ini");
  setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored, as the standard says
  EXPECT_EQ(settings_path(), "/home/p/.config/vex/vex.ini");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(settings_path(), "/home/p/.config/vex/vex.ini");
  setenv("HOME", keep_home.c_str(), 1);
  if (old_xdg) setenv("XDG_CONFIG_HOME", keep_xdg.c_str(), 1);
}

TEST(Settings, WritingBackChangesOnlyItsKeysAndKeepsEverythingElse) {
  struct Case {
    const char* before;
    std::vector<SettingChange> changes;
    const char* after;
    bool reads_clean = true;  // the file written reads back without a warning
  } cases[] = {
      {"", {{"window", "fullscreen", "yes"}}, "[window]\nfullscreen = yes\n"},
      {"# mine\n[window]\nscale = 2 ; my scale\nfullscreen = no\n\n[sound]\nvolume = 9\n",
       {{"window", "fullscreen", "yes"}, {"window", "width", "700"}, {"window", "height", "500"}},
       "# mine\n[window]\nscale = 2 ; my scale\nfullscreen = yes\nwidth = 700\nheight = 500\n\n"
       "[sound]\nvolume = 9\n"},
      {"[Window]\nWidth: 5\nwidth = 6\nbroken line\n",
       {{"window", "width", "640"}, {"window", "height", "480"}},
       "[Window]\nWidth: 5\nwidth = 640\nbroken line\nheight = 480\n",
       false},
      {"[sound]\nmute = yes",
       {{"window", "fullscreen", "no"}},
       "[sound]\nmute = yes\n\n[window]\nfullscreen = no\n"},
      // An indented line goes on with the value before it: the key's old lines go, and the
      // new one goes last, where nothing runs on into it; an indented "[window]" is no
      // section.
      {"[window]\nwidth = 5\n  6\nscale = 2\n",
       {{"window", "width", "640"}, {"window", "height", "480"}},
       "[window]\nscale = 2\nwidth = 640\nheight = 480\n"},
      {"[sound]\nvolume = 5\n [window]\n",
       {{"window", "fullscreen", "yes"}},
       "[sound]\nvolume = 5\n [window]\n\n[window]\nfullscreen = yes\n",
       false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(settings_with_changes(c.before, c.changes), c.after) << c.before;
    // What was written reads back as written.
    MachineOptions o;
    Strings warnings;
    apply_settings_text("vex.ini", settings_with_changes(c.before, c.changes), &o, &warnings);
    if (c.reads_clean) {
      EXPECT_EQ(warnings, Strings{}) << c.before;
    }
  }
}

TEST_F(SettingsFile, AFailedWriteLeavesTheOldFileAndAnUnwritableFolderIsAnError) {
  std::string error;
  // A new file, with its folders.
  ASSERT_TRUE(write_settings("cfg/vex/vex.ini", {{"window", "fullscreen", "yes"}}, &error))
      << error;
  EXPECT_NE(slurp("cfg/vex/vex.ini").find("fullscreen = yes\n"), std::string::npos);
  const std::string old = slurp("cfg/vex/vex.ini");

  // The disk fills up while the new file is written: the old one is still there, whole,
  // and no half-written file is left beside it.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit keep{};
  getrlimit(RLIMIT_FSIZE, &keep);
  rlimit small = keep;
  small.rlim_cur = 16;
  setrlimit(RLIMIT_FSIZE, &small);
  const bool wrote = write_settings("cfg/vex/vex.ini", {{"window", "width", "1280"}}, &error);
  setrlimit(RLIMIT_FSIZE, &keep);
  EXPECT_FALSE(wrote);
  EXPECT_EQ(error, "cannot save the settings 'cfg/vex/vex.ini': File too large");
  EXPECT_EQ(slurp("cfg/vex/vex.ini"), old);
  EXPECT_EQ(std::distance(fs::directory_iterator("cfg/vex"), fs::directory_iterator()), 1);

  // The folder cannot be made (a file stands in its place), or the name is a folder.
  std::ofstream("plain") << "x";
  EXPECT_FALSE(write_settings("plain/vex/vex.ini", {{"window", "width", "640"}}, &error));
  EXPECT_EQ(error, "cannot save the settings 'plain/vex/vex.ini': Not a directory");
  fs::create_directories("d/vex.ini");
  EXPECT_FALSE(write_settings("d/vex.ini", {{"window", "width", "640"}}, &error));
  EXPECT_EQ(error, "cannot save the settings 'd/vex.ini': it is not a regular file");
  // A folder without write permission (not for root, whom nothing stops).
  if (::geteuid() != 0) {
    fs::create_directories("ro");
    ::chmod("ro", 0555);
    EXPECT_FALSE(write_settings("ro/vex.ini", {{"window", "width", "640"}}, &error));
    EXPECT_EQ(error, "cannot save the settings 'ro/vex.ini': Permission denied");
    ::chmod("ro", 0755);
  }
}

TEST(Settings, AMappedHostKeyReachesTheGameAsItsGameKey) {
  const std::vector<KeyRemap> map = {{{0x48, false}, {0x48, true}}};  // KP8 -> UP
  EXPECT_EQ(remap_key(map, {0x48, false}).extended, true);
  EXPECT_EQ(remap_key(map, {0x48, true}).extended, true);  // UP itself stays UP
  EXPECT_EQ(remap_key(map, {0x1E, false}).code, 0x1E);
}

}  // namespace
}  // namespace vex
