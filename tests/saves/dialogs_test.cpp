// The save and load dialogs, driven by input scripts on a headless machine in a directory of
// their own.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/fixture.h"
#include "tests/platform/machine/temp_dir.h"
#include "vex/game.h"
#include "vex/saves/demo.h"
#include "vex/saves/demo_dialogs.h"
#include "vex/saves/files.h"
#include "vex/saves/game_file.h"
#include "vex/shell/spine.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

// A file that is missing or cannot be opened gives an empty vector, so a test that expects a file
// fails on the size or the comparison, not here. The stream-buffer iterators take every byte,
// blanks and line ends included.
std::vector<uint8_t> read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is a temporary, closed at the end of the statement,
// so the bytes can be read by a dialog as soon as this returns.
void write_all(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// With n = 0 the result is empty, which lets a loop over slots start at the first one without a
// special case.
std::string taps(const std::string& key, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "tap " + key + "\n";
  return s;
}

// Slot 3, and "GAME" edited to "ALPHA": G down to A, A up to L, M up to P, E up to H, the
// blank up to A.
const std::string kSlot3Alpha = "wait 100\n" + taps("DOWN", 2) + "tap ENTER\n" + taps("DOWN", 6) +
                                "tap RIGHT\n" + taps("UP", 11) + "tap RIGHT\n" + taps("UP", 3) +
                                "tap RIGHT\n" + taps("UP", 3) + "tap RIGHT\n" + taps("UP", 1) +
                                "tap ENTER\nwait 100\n";

// Each name must be a literal of exactly 12 characters: with its closing NUL it fills a 13-byte
// entry, and five entries make the 65 bytes of a list file. A shorter literal would be read past
// its end.
std::vector<uint8_t> list_of(const char* const names[kSlots]) {
  std::vector<uint8_t> out;
  for (int k = 0; k < kSlots; ++k) out.insert(out.end(), names[k], names[k] + kSlotEntryBytes);
  return out;
}

// The vector is sized first because game_file_bytes takes a reference to an array of exactly
// kGameFileBytes, and the cast only gives the vector's storage that type.
std::vector<uint8_t> image_of(const GameState& s) {
  std::vector<uint8_t> out(kGameFileBytes);
  game_file_bytes(s, *reinterpret_cast<uint8_t(*)[kGameFileBytes]>(out.data()));
  return out;
}

// Compares raw memory, padding included, so it suits states that went through the same steps, not
// ones merely equal field by field.
bool same_state(const GameState& a, const GameState& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

using SaveDialog = test::InTempDir;

TEST_F(SaveDialog, SavingUnderSlotThreeRenamedAlphaWritesTheFileAndTheList) {
  const char* const before[kSlots] = {"ONE     .DAT", "TWO     .DAT", "GAME    .DAT",
                                      "FOUR    .DAT", "FIVE    .DAT"};
  // The list has to be on disk before the dialog runs: the edit in kSlot3Alpha starts from the
  // letters of GAME in slot 3.
  write_all("SAVELIST.DAT", list_of(before));
  test::ScriptedGame t(kSlot3Alpha);
  t.s().shell.layout_id = kStateLayoutId;
  t.s().aircraft.altitude = 4321;
  save_game_dialog(*t.game);

  const std::vector<uint8_t> file = read_all("ALPHA.DAT");
  ASSERT_EQ(file.size(), 65535u);
  GameState saved;
  // The state lies at the very start of the game file, so copying the first sizeof saved bytes is
  // enough to look at its fields.
  std::memcpy(&saved, file.data(), sizeof saved);
  EXPECT_EQ(saved.aircraft.altitude, 4321);
  EXPECT_EQ(saved.shell.layout_id, kStateLayoutId);
  const char* const after[kSlots] = {"ONE     .DAT", "TWO     .DAT", "ALPHA   .DAT", "FOUR    .DAT",
                                     "FIVE    .DAT"};
  EXPECT_EQ(read_all("SAVELIST.DAT"), list_of(after));
  // Back in flight: Esc and Enter released, every instrument to be redrawn.
  EXPECT_EQ(t.s().keyboard.key_state[kKeyEsc], 0);
  EXPECT_EQ(t.s().keyboard.key_state[kKeyEnter], 0);
  EXPECT_EQ(t.s().aircraft.panel_dirty, kDirtyAll);
  EXPECT_EQ(t.s().saves.chooser_line, 96);
}

TEST_F(SaveDialog, WithoutAListFileTheNamesInMemoryAreShownAndTheSaveCreatesTheList) {
  // The first Enter picks slot 1, the second accepts its name unchanged.
  test::ScriptedGame t("wait 100\ntap ENTER\ntap ENTER\nwait 100\n");
  save_game_dialog(*t.game);
  EXPECT_EQ(read_all("GAME.DAT").size(), 65535u);
  const char* const names[kSlots] = {"GAME    .DAT", "GAME    .DAT", "GAME    .DAT", "GAME    .DAT",
                                     "GAME    .DAT"};
  EXPECT_EQ(read_all("SAVELIST.DAT"), list_of(names));
}

TEST_F(SaveDialog, EscInTheChooserOrTheEditorWritesNothingAndIsNoEjection) {
  const std::string scripts[] = {
      "wait 100\ntap ESC\n",                        // in the chooser
      "wait 100\ntap ENTER\ntap UP\ntap ESC\n",     // in the editor
      "wait 100\ntap ENTER\ntap ENTER\ntap ESC\n",  // a blank name: refused, then Esc
  };
  // All the scripts share one directory, which must still be empty after each of them, so a file
  // left by one would also fail the next.
  for (const std::string& script : scripts) {
    test::ScriptedGame t("wait 100\n" + script);
    // Only the third script needs the blank name. In the second, UP has already changed a letter
    // when Esc drops the edit.
    std::memcpy(t.s().saves.save_names[0], "        .DAT", kSlotEntryBytes);
    save_game_dialog(*t.game);
    EXPECT_EQ(t.s().keyboard.key_state[kKeyEsc], 0) << script;
    EXPECT_TRUE(fs::is_empty(".")) << script;
  }
}

TEST_F(SaveDialog, AListFileCanNameNoFileOutsideTheGameDirectory) {
  fs::create_directory("game");
  // Working one level down keeps the parent inside the scratch directory, where the last check can
  // count what appeared beside "game".
  fs::current_path("game");
  std::vector<uint8_t> list;
  // Five 13-byte entries. The first has NULs for padding and another extension, the second has
  // path characters and no closing NUL, the third has control characters. The literal adds a NUL
  // of its own, so the copy below is cut at kListFileBytes.
  const char raw[] =
      "EVIL\0\0\0\0.EXE\0"
      "../../PWNED.D"
      "\x1b[2J\x07   .DAT\0"
      "GAME    .DAT\0"
      "GAME    .DAT\0";
  list.assign(raw, raw + kListFileBytes);
  write_all("SAVELIST.DAT", list);
  // Picks slots 1, 2 and 3 in turn. The runs share the directory, so the later ones start from the
  // list that the first run's save rewrote.
  for (int down = 0; down < 3; ++down) {
    // (The editor refuses a name with a blank inside; Esc then leaves it.)
    test::ScriptedGame t("wait 100\n" + taps("DOWN", down) + "tap ENTER\ntap ENTER\ntap ESC\n");
    t.s().shell.layout_id = kStateLayoutId;
    save_game_dialog(*t.game);
  }
  // The first name is EVIL.DAT; the others hold blanks inside and name no file.
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(".")) files.push_back(e.path().filename().string());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"EVIL.DAT", "SAVELIST.DAT"}));
  EXPECT_EQ(read_all("EVIL.DAT").size(), 65535u);
  const std::vector<uint8_t> rewritten = read_all("SAVELIST.DAT");
  // Slots 2 and 3 were never saved, yet their entries are cleaned too: the save of slot 1 writes
  // the whole list. Letters stay, other characters become blanks and the extension becomes .DAT,
  // so "../../PW" turns into six blanks and "PW". The length 39 (3 x 13) is given because the
  // literal holds NULs.
  EXPECT_EQ(std::string(rewritten.begin(), rewritten.begin() + 39),
            std::string("EVIL    .DAT\0      PW.DAT\0   J    .DAT\0", 39));
  fs::current_path("..");
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST_F(SaveDialog, ADiskThatFillsUpLeavesTheOldGameAndListWhole) {
  write_all("GAME.DAT", std::vector<uint8_t>(65535, 0x5A));
  const char* const names[kSlots] = {"GAME    .DAT", "OLD     .DAT", "OLD     .DAT", "OLD     .DAT",
                                     "OLD     .DAT"};
  write_all("SAVELIST.DAT", list_of(names));
  // The size limit applies to a whole process and its lowered hard limit cannot normally be raised
  // again, so the dialog runs in a child and the test program keeps its own limits.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Without this the first write past the limit would kill the child; ignored, the signal leaves
    // the write to fail with an error that the save can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    // 20000 bytes are too few for the 65535 of a game but plenty for the 65 of a list, so an
    // unchanged list shows that it is not rewritten once the game file has failed.
    const rlimit small{20000, 20000};
    setrlimit(RLIMIT_FSIZE, &small);
    test::ScriptedGame t("wait 100\ntap ENTER\ntap ENTER\nwait 2500\n");
    save_game_dialog(*t.game);
    // Leaves at once, without the destructors and exit handlers that belong to the parent's test
    // run, such as the fixture's.
    _exit(0);
  }
  int ws = 0;
  waitpid(pid, &ws, 0);
  ASSERT_TRUE(WIFEXITED(ws) && WEXITSTATUS(ws) == 0);
  EXPECT_EQ(read_all("GAME.DAT"), std::vector<uint8_t>(65535, 0x5A));
  EXPECT_EQ(read_all("SAVELIST.DAT"), list_of(names));
  EXPECT_FALSE(fs::exists("GAME.DAT.new"));
}

using LoadDialog = test::InTempDir;

TEST_F(LoadDialog, LoadingAGameSavedEarlierBringsBackTheAcesOfThatMoment) {
  // One script serves both dialogs: two Enters save under slot 1, and the third picks the same
  // slot in the load dialog.
  test::ScriptedGame t("wait 100\ntap ENTER\ntap ENTER\nwait 100\ntap ENTER\nwait 100\n");
  GameState& s = t.s();
  new_game_setup(*t.game);
  s.score.aces.rows[0].points = 77;
  s.timer.frame_count = 1234;
  save_game_dialog(*t.game);
  s.score.aces.rows[0].points = 900;
  s.aircraft.altitude = 9999;
  s.timer.frame_count = 2000;
  // Changed in memory only, after the save, so no file holds the Q.
  s.saves.save_names[1][0] = 'Q';
  s.keyboard.key_state[kKeyA] = 0xFF;  // held now, not at the save
  load_game_dialog(*t.game);
  EXPECT_EQ(s.score.aces.rows[0].points, 77);
  EXPECT_EQ(s.timer.frame_count, 1234);
  EXPECT_NE(s.aircraft.altitude, 9999);
  EXPECT_EQ(s.saves.save_names[1][0], 'G');
  EXPECT_EQ(s.keyboard.key_state[kKeyA], 0xFF);  // the keyboard is the live one
  EXPECT_EQ(s.keyboard.key_state[kKeyEsc], 0);
}

// A file the loader must refuse, made from a good game file.
struct Crafted {
  const char* what;
  // Applied to a state that is otherwise in range, so the refusal can only come from this one
  // change.
  void (*change)(GameState&);
  // The image is cut or padded with zeros to this length after the change.
  int size = kGameFileBytes;
};

TEST_F(LoadDialog, ACraftedFileChangesNothingAsIfItCouldNotBeOpened) {
  // Mission numbers count from zero, so 7 is the eighth mission. Flipping a single bit of
  // layout_id gives a wrong value whatever the right one is.
  const Crafted cases[] = {
      {"one byte short", [](GameState&) {}, kGameFileBytes - 1},
      {"one byte long", [](GameState&) {}, kGameFileBytes + 1},
      {"another layout", [](GameState& s) { s.shell.layout_id ^= 1u << 16; }},
      {"crash reason 11", [](GameState& s) { s.shell.crash_reason = 11; }},
      {"simulation type 6", [](GameState& s) { s.menu.sim_type = 6; }},
      {"mission 8", [](GameState& s) { s.menu.mission_number = 7; }},
      {"unknown shape", [](GameState& s) { s.world.objects[20].shape = 6; }},
      {"launch picture 17", [](GameState& s) { s.ground_fire.launch_step = 17; }},
      {"incoming picture 17", [](GameState& s) { s.ground_fire.incoming_step = 17; }},
      {"tank group past the tanks", [](GameState& s) { s.world_work.tank_groups[1].end = 13; }},
      {"chooser line 81", [](GameState& s) { s.saves.chooser_line = 81; }},
      {"demo position past the area", [](GameState& s) { s.demo.demo_pos = 3005; }},
      {"a slot name out of the directory",
       [](GameState& s) { std::memcpy(s.saves.save_names[0], "../../X .DAT", 13); }},
      {"an ace's name past the font", [](GameState& s) { s.score.aces.rows[3].name[0] = 200; }},
      {"a message past the table", [](GameState& s) { s.messages.shown_message = 40; }},
  };
  // (Each refused or missing file is said in the box for two seconds.)
  const std::string script = "wait 100\ntap ENTER\nwait 2500\n";
  test::TestGame fresh;
  new_game_setup(fresh.g());
  const GameState start = fresh.s();
  for (const Crafted& c : cases) {
    GameState source = start;
    source.aircraft.altitude = 777;
    // Proves the base state good before it is spoilt; otherwise a case could pass for the wrong
    // reason.
    ASSERT_TRUE(state_in_range(source));
    c.change(source);
    std::vector<uint8_t> file = image_of(source);
    file.resize(static_cast<size_t>(c.size), 0);
    write_all("GAME.DAT", file);
    test::ScriptedGame crafted(script);
    load_game_dialog(*crafted.game);
    fs::remove("GAME.DAT");
    // The comparison is with a run that finds no file, not with the state before the dialog,
    // because the dialog itself changes the state. Both runs follow the same script, so any
    // difference must come from the file.
    test::ScriptedGame missing(script);
    load_game_dialog(*missing.game);
    EXPECT_TRUE(same_state(crafted.s(), missing.s())) << c.what;
    EXPECT_NE(crafted.s().aircraft.altitude, 777) << c.what;
  }
  // The same file unchanged is taken.
  GameState good = start;
  good.aircraft.altitude = 777;
  write_all("GAME.DAT", image_of(good));
  test::ScriptedGame t(script);
  load_game_dialog(*t.game);
  // The altitude of 777 marks data taken from the file: it must arrive here and in none of the
  // cases above.
  EXPECT_EQ(t.s().aircraft.altitude, 777);
}

using DemoDialogs = test::InTempDir;

TEST_F(DemoDialogs, ARecordingWoundUpAtItsLimitCanStillBeSaved) {
  test::ScriptedGame t("wait 100\ntap ENTER\ntap ENTER\nwait 100\n");
  start_recording(*t.game);
  // Jumps straight to the limit instead of recording every frame up to it.
  t.s().timer.frame_count = kDemoFrameLimit;
  record_step(*t.game);  // the forced Esc
  ASSERT_EQ(t.s().keyboard.key_state[kKeyEsc], 0xFF);
  stop_recording(*t.game);
  const std::vector<uint8_t> demo = read_all("DEMO.DAT");
  ASSERT_EQ(demo.size(), 3000u);
  // An event is five bytes: frame and key, low byte first, then the key's state. 0x80, 7 is frame
  // 0x0780 = 1920, the count set above, in both events.
  const uint8_t want[10] = {0x80, 7, 0, 0, 0xFF, 0x80, 7, 44, 0, 0};  // Esc, then the end
  EXPECT_EQ(std::memcmp(demo.data(), want, sizeof want), 0);
  EXPECT_EQ(t.s().demo.demo_recording, 0);
  EXPECT_EQ(read_all("DEMOLIST.DAT").size(), 65u);
}

TEST_F(DemoDialogs, LoadingADemoFillsTheAreaAndCancellingKeepsWhatItHeld) {
  {
    test::ScriptedGame t("wait 100\ntap ESC\nwait 100\n");
    // Filled before the dialog, so that the comparison below can tell a kept area from a cleared
    // one.
    load_builtin_demo(*t.game);
    start_replay(*t.game);
    load_demo_dialog(*t.game);
    EXPECT_EQ(std::memcmp(t.game->demo_buffer.events, builtin_demo, kDemoAreaBytes), 0);
    EXPECT_EQ(t.s().keyboard.key_state[kKeyEsc], 0);
  }
  // A short demo after a long one: nothing of the long one stays behind it.
  write_all("DEMO.DAT", {5, 0, 25, 0, 0xFF});
  test::ScriptedGame t("wait 100\ntap ENTER\nwait 100\n");
  // The longer flight must be in the area first, or the zeros checked from byte 5 on would prove
  // nothing.
  load_builtin_demo(*t.game);
  load_demo_dialog(*t.game);
  const uint8_t* a = t.game->demo_buffer.events;
  EXPECT_EQ(a[0], 5);
  EXPECT_EQ(a[2], 25);
  for (int i = 5; i < kDemoAreaBytes; ++i) ASSERT_EQ(a[i], 0) << i;
}

}  // namespace
}  // namespace vex
