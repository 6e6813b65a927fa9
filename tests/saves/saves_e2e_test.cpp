// Saved games and demos end to end: the real program, headless, from the menu, in a game
// directory of its own.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/game_run.h"
#include "tests/e2e/screen_text.h"
#include "tests/platform/machine/temp_dir.h"

namespace vex {
namespace {

namespace fs = std::filesystem;
using Row = std::map<std::string, long>;

const std::string kPractice = "wait 300\ntap RIGHT\ntap RIGHT\ntap ENTER\ntap LEFT\ntap ENTER\n";
const std::string kProduceDemo = "wait 300\ntap LEFT\ntap ENTER\ntap ENTER\n";  // COMMANDER
const std::string kShowDemo = "wait 300\ntap LEFT\ntap LEFT\ntap ENTER\ntap ENTER\nwait 300\n";
// From the ejection to the end: the debriefing, the aces table, and Ctrl+Q.
const std::string kAfterFlight =
    "wait 500\ntap ENTER\nwait 300\ntap ENTER\nwait 300\ntap ENTER\nwait 300\ndown CTRL Q\n";

std::vector<uint8_t> read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SavesRun : public test::InTempDir {
 protected:
  // Runs the program on the script in the current directory; `prefix` goes before it in the
  // shell (limits, a preloaded library). Returns the exit status, or -signal.
  int run(const std::string& script, const std::string& trace, const std::string& prefix = "") {
    std::ofstream("script.txt") << script;
    const std::string cmd = prefix + " '" VEX_BINARY "' --headless --script script.txt --trace " +
                            trace + " > out.txt 2>&1";
    const int rc = std::system(("sh -c \"" + cmd + "\"").c_str());
    if (!WIFEXITED(rc)) return -1;
    const int code = WEXITSTATUS(rc);
    return code > 128 ? -(code - 128) : code;
  }
  std::vector<Row> trace(const std::string& file) const {
    std::ifstream in(file);
    std::string line;
    std::vector<std::string> names;
    std::vector<Row> rows;
    if (!std::getline(in, line)) return rows;
    std::stringstream h(line);
    for (std::string n; std::getline(h, n, ',');) names.push_back(n);
    while (std::getline(in, line)) {
      std::stringstream r(line);
      Row row;
      size_t i = 0;
      for (std::string v; std::getline(r, v, ',') && i < names.size(); ++i)
        row[names[i]] = std::stol(v);
      rows.push_back(row);
    }
    return rows;
  }
};

// The flight columns: everything but the simulation type and the demo flags.
Row flight(Row r) {
  r.erase("sim_type");
  r.erase("demo_recording");
  r.erase("demo_replaying");
  return r;
}

// Rows of the trace split where the frame count goes back (a load, a new game).
std::vector<std::vector<Row>> runs_of(const std::vector<Row>& rows) {
  std::vector<std::vector<Row>> out(1);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (i > 0 && rows[i].at("frame") <= rows[i - 1].at("frame")) out.emplace_back();
    out.back().push_back(rows[i]);
  }
  return out;
}

const std::string kSave = "down CTRL S\nwait 150\nup S\nup CTRL\nwait 300\ntap ENTER\ntap ENTER\n";
const std::string kLoad = "down CTRL L\nwait 150\nup L\nup CTRL\nwait 300\ntap ENTER\n";

TEST_F(SavesRun, AGameLoadedAfterFlyingOnContinuesFromTheSavedRow) {
  // Saved in plain flight, and after a landing-site key (which leaves its selector at 11..13
  // once the site was steered to or moved).
  const char* const before_save[] = {"", "tap W\nframes 2\n", "tap 8\ntap R\nframes 2\n"};
  for (const char* keys : before_save) {
    SCOPED_TRACE(keys);
    const std::string script = kPractice + test::kTakeOff + "frames 20\n" + keys + kSave +
                               "frames 12\ndown Z\nframes 6\nup Z\nframes 20\n" + kLoad +
                               "frames 14\ndown ESC\n" + kAfterFlight;
    ASSERT_EQ(run(script, "trace.csv"), 0) << read_all("out.txt").size();
    EXPECT_EQ(read_all("GAME.DAT").size(), 65535u);
    const std::vector<std::vector<Row>> parts = runs_of(trace("trace.csv"));
    ASSERT_EQ(parts.size(), 2u);
    const std::vector<Row>& before = parts[0];
    const std::vector<Row>& after = parts[1];
    // The first frame after the load is the one that followed the save: the same frame
    // number and the same values, and so on until the Z that was pressed only the first time.
    const long resumed = after.front().at("frame");
    size_t i = 0;
    while (i < before.size() && before[i].at("frame") != resumed) ++i;
    ASSERT_LT(i + 10, before.size());
    for (size_t k = 0; k < 10; ++k) EXPECT_EQ(before[i + k], after[k]) << "row " << k;
    EXPECT_GT(before.back().at("frame"), resumed + 20);
    EXPECT_EQ(after.back().at("crash_reason"), 9);
    if (*keys) {
      EXPECT_GE(after.front().at("site_selector"), 11);
    }
  }
}

// A load that finds no game: the box says why for two seconds, and the flight goes on from
// where it was.
TEST_F(SavesRun, ALoadThatFindsNoGameSaysWhyAndTheFlightGoesOn) {
  struct Case {
    const char* name;
    size_t planted;  // bytes of GAME.DAT, or 0 for none
    int col;
    const char* notice;
  };
  const Case cases[] = {
      {"no file", 0, 30, "NO FILE OF THAT NAME"},
      {"a demo's bytes", 3000, 27, "NOT A GAME OF THIS VERSION"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove("GAME.DAT");
    if (c.planted) std::ofstream("GAME.DAT", std::ios::binary) << std::string(c.planted, 'd');
    const std::string script = kPractice + test::kTakeOff + kLoad +
                               "wait 300\nscreenshot notice.raw\nwait 2000\nframes 5\ndown ESC\n" +
                               kAfterFlight;
    ASSERT_EQ(run(script, "trace.csv"), 0);
    const std::vector<uint8_t> screen = read_all("notice.raw");
    ASSERT_EQ(screen.size(), 16384u);
    EXPECT_TRUE(test::text_at(screen.data(), 36, c.col, c.notice, 3));
    const std::vector<Row> rows = trace("trace.csv");
    EXPECT_EQ(runs_of(rows).size(), 1u);  // no frame taken back
    ASSERT_GT(rows.size(), 5u);
    EXPECT_EQ(rows.back().at("crash_reason"), 9);
  }
}

TEST_F(SavesRun, EscInTheChooserOrTheEditorIsNoEjection) {
  const std::string cancels[] = {"tap ESC\n", "tap ENTER\ntap UP\ntap ESC\n"};
  for (const std::string& cancel : cancels) {
    const std::string script = kPractice + test::kTakeOff +
                               "down CTRL S\nwait 150\nup S\nup CTRL\nwait 300\n" + cancel +
                               "frames 20\ndown ESC\n" + kAfterFlight;
    ASSERT_EQ(run(script, "trace.csv"), 0) << cancel;
    const std::vector<Row> rows = trace("trace.csv");
    ASSERT_GT(rows.size(), 90u) << cancel;
    EXPECT_EQ(rows[rows.size() - 3].at("crash_reason"), 0) << cancel;
    EXPECT_EQ(rows.back().at("crash_reason"), 9) << cancel;
    EXPECT_FALSE(fs::exists("GAME.DAT")) << cancel;
  }
}

TEST_F(SavesRun, AProducedDemoReplaysTheRecordedFlightRowForRow) {
  const std::string flight_keys = std::string(test::kTakeOff) +
                                  "tap U\ndown Z\nframes 5\nup Z\nframes 10\ndown X\nframes 3\n"
                                  "down SPACE\nframes 2\nup SPACE\nup X\nframes 20\ndown ESC\n";
  // The demo-save dialog: slot 1, the name as it is.
  ASSERT_EQ(run(kProduceDemo + flight_keys + "wait 300\nup ESC\nwait 300\ntap ENTER\ntap ENTER\n" +
                    kAfterFlight,
                "recorded.csv"),
            0);
  ASSERT_EQ(read_all("DEMO.DAT").size(), 3000u);
  ASSERT_EQ(run(kShowDemo + "tap ENTER\nwait 20000\n" + kAfterFlight, "replayed.csv"), 0);
  const std::vector<Row> recorded = trace("recorded.csv"), replayed = trace("replayed.csv");
  ASSERT_GT(recorded.size(), 100u);
  ASSERT_EQ(recorded.size(), replayed.size());
  for (size_t i = 0; i < recorded.size(); ++i)
    ASSERT_EQ(flight(recorded[i]), flight(replayed[i])) << "frame " << i;
  EXPECT_EQ(replayed.back().at("crash_reason"), 9);
  EXPECT_EQ(replayed.back().at("demo_replaying"), 0xFF);
}

// The Esc that ends a recording, held for a tap, past the keyboard's first repeat (500 ms)
// and for many repeats: the demo-save dialog comes up after it is let go, and saves.
TEST_F(SavesRun, ARecordingEndedByAnEscHeldAnyLengthReachesTheDialog) {
  for (int held_ms : {100, 600, 700, 2500}) {
    SCOPED_TRACE(held_ms);
    fs::remove("DEMO.DAT");
    const std::string script = kProduceDemo + test::kTakeOff + "frames 10\ndown ESC\nwait " +
                               std::to_string(held_ms) +
                               "\nup ESC\nwait 300\ntap ENTER\ntap ENTER\n" + kAfterFlight;
    ASSERT_EQ(run(script, "recorded.csv"), 0);
    EXPECT_EQ(read_all("DEMO.DAT").size(), 3000u);
  }
}

TEST_F(SavesRun, TheBuiltInDemoReplaysTheSameFlightTwiceInARun) {
  // Esc in the demo-load dialog: the replay runs over the built-in flight. The second game
  // starts from the menu's last choices.
  const std::string once = "tap ESC\nwait 80000\ntap ENTER\nwait 300\ntap ENTER\nwait 300\n";
  ASSERT_EQ(run(kShowDemo + once + "tap ENTER\ntap ENTER\nwait 300\n" + once + "down CTRL Q\n",
                "trace.csv"),
            0);
  std::vector<std::vector<Row>> parts = runs_of(trace("trace.csv"));
  ASSERT_EQ(parts.size(), 2u);
  ASSERT_GT(parts[0].size(), 500u) << "the built-in flight lasts about 75 seconds";
  EXPECT_EQ(parts[0].front().at("score"), 0);
  EXPECT_NE(parts[1].front().at("score"), 0);
  // The score is recomputed only when it is shown, so until then the second game's rows carry
  // the first game's figure from its debriefing: compare everything else.
  for (auto& part : parts)
    for (Row& r : part) r.erase("score");
  EXPECT_EQ(parts[0], parts[1]);
  // A take-off, a landing and the ejection on the ground.
  long top = 0;
  for (const Row& r : parts[0]) top = std::max(top, r.at("altitude"));
  EXPECT_GT(top, 500);
  EXPECT_EQ(parts[0].back().at("on_ground"), 255);
  EXPECT_EQ(parts[0].back().at("crash_reason"), 9);
}

// A demo slot with no file: the box says so, and the replay runs over the demo held now (here
// the built-in flight).
TEST_F(SavesRun, ADemoSlotWithNoFileSaysSoAndTheHeldDemoReplays) {
  ASSERT_EQ(run(kShowDemo + "tap DOWN\ntap ENTER\nwait 300\nscreenshot notice.raw\nwait 80000\n" +
                    kAfterFlight,
                "trace.csv"),
            0);
  const std::vector<uint8_t> screen = read_all("notice.raw");
  ASSERT_EQ(screen.size(), 16384u);
  EXPECT_TRUE(test::text_at(screen.data(), 36, 30, "NO FILE OF THAT NAME", 3));
  const std::vector<Row> rows = trace("trace.csv");
  ASSERT_GT(rows.size(), 500u) << "the built-in flight lasts about 75 seconds";
  long top = 0;
  for (const Row& r : rows) top = std::max(top, r.at("altitude"));
  EXPECT_GT(top, 500);
  EXPECT_EQ(rows.back().at("demo_replaying"), 0xFF);
  EXPECT_EQ(rows.back().at("crash_reason"), 9);
}

// A game file and list file of an earlier session, to be kept whole.
void plant_old_save() {
  std::ofstream("GAME.DAT", std::ios::binary) << std::string(65535, 'o');
  std::string list;
  for (int k = 0; k < 5; ++k) list += std::string(k == 0 ? "GAME    .DAT" : "KEEP    .DAT") + '\0';
  std::ofstream("SAVELIST.DAT", std::ios::binary) << list;
}

TEST_F(SavesRun, ACrashBetweenTheWriteAndTheRenameLosesNothing) {
  plant_old_save();
  const std::vector<uint8_t> game = read_all("GAME.DAT"), list = read_all("SAVELIST.DAT");
  const std::string script =
      kPractice + test::kTakeOff + kSave + "frames 5\ndown ESC\n" + kAfterFlight;
  const int status =
      run(script, "trace.csv",
          "ASAN_OPTIONS=verify_asan_link_order=0 LD_PRELOAD='" VEX_KILL_AT_RENAME "'");
  EXPECT_NE(status, 0) << "the game was not killed";
  EXPECT_EQ(read_all("GAME.DAT"), game);
  EXPECT_EQ(read_all("SAVELIST.DAT"), list);
  // The next save goes through and clears what the crash left.
  ASSERT_EQ(run(script, "trace2.csv"), 0);
  EXPECT_EQ(read_all("GAME.DAT").size(), 65535u);
  EXPECT_NE(read_all("GAME.DAT"), game);
  EXPECT_FALSE(fs::exists("GAME.DAT.new"));
}

// A save that cannot be written (the disk full, a directory standing at the temporary name)
// keeps the old files, says so in the dialog's box, and the game goes on.
TEST_F(SavesRun, AFailedSaveKeepsTheOldFilesAndSaysSo) {
  struct Case {
    const char* name;
    const char* prefix;  // before the program in the shell
    bool dir_at_temporary;
  };
  // Files may grow to 40 KiB: the game file of 64 KiB does not fit.
  for (const Case c : {Case{"full disk", "trap '' XFSZ; ulimit -f 40;", false},
                       Case{"a directory at the temporary name", "", true}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all("GAME.DAT.new");
    plant_old_save();
    if (c.dir_at_temporary) fs::create_directories("GAME.DAT.new/inside");
    const std::vector<uint8_t> game = read_all("GAME.DAT"), list = read_all("SAVELIST.DAT");
    const std::string script = kPractice + test::kTakeOff + kSave + "screenshot notice.raw\n" +
                               "wait 2500\nframes 5\ndown ESC\n" + kAfterFlight;
    ASSERT_EQ(run(script, "trace.csv", c.prefix), 0);
    EXPECT_EQ(read_all("GAME.DAT"), game);
    EXPECT_EQ(read_all("SAVELIST.DAT"), list);
    EXPECT_EQ(fs::exists("GAME.DAT.new"), c.dir_at_temporary);
    const std::vector<uint8_t> screen = read_all("notice.raw");
    ASSERT_EQ(screen.size(), 16384u);
    EXPECT_TRUE(test::text_at(screen.data(), 36, 34, "SAVE FAILED", 3));
    const std::vector<Row> rows = trace("trace.csv");
    ASSERT_GT(rows.size(), 5u);
    EXPECT_EQ(rows.back().at("crash_reason"), 9);
  }
  fs::remove_all("GAME.DAT.new");
}

// Names the save dialogs refuse: one no file can be saved under (a blank inside, blanks only),
// a list file's, and a file of the other kind's. The editor says why and goes on; a letter
// changed makes a name that saves.
TEST_F(SavesRun, ListNamesAndTheOtherKindsFilesAreRefusedInTheEditor) {
  auto list_of = [](const char* first) {
    std::string list = std::string(first) + ".DAT" + '\0';
    for (int k = 1; k < 5; ++k) list += std::string("KEEP    .DAT") + '\0';
    return list;
  };
  struct Case {
    const char* name;
    const char* list_file;   // planted, naming slot 1
    const char* slot_name;   // slot 1's name
    const char* other_file;  // planted beside it, or ""
    size_t other_size;
    bool demo;  // the demo-save dialog, else the game-save dialog
    const char* refusal;
    const char* renamed;       // the file the name with its first letter changed saves
    bool second_slot = false;  // the name of slot 2 edited, else slot 1's
  };
  const Case cases[] = {
      {"a game named SAVELIST", "SAVELIST.DAT", "SAVELIST", "", 0, false, "RESERVED NAME",
       "TAVELIST.DAT"},
      {"a game named DEMOLIST", "SAVELIST.DAT", "DEMOLIST", "DEMOLIST.DAT", 65, false,
       "RESERVED NAME", "EEMOLIST.DAT"},
      {"a game named like a demo", "SAVELIST.DAT", "DEMO    ", "DEMO.DAT", 3000, false,
       "A DEMO HAS THAT NAME", "EEMO.DAT"},
      {"a demo named DEMOLIST", "DEMOLIST.DAT", "DEMOLIST", "", 0, true, "RESERVED NAME",
       "EEMOLIST.DAT"},
      {"a demo named like a game", "DEMOLIST.DAT", "GAME    ", "GAME.DAT", 65535, true,
       "A GAME HAS THAT NAME", "HAME.DAT"},
      {"a game named with a blank inside", "SAVELIST.DAT", " AME    ", "", 0, false,
       "NO BLANK INSIDE A NAME", "AAME.DAT"},
      {"a demo named with a blank inside", "DEMOLIST.DAT", " EMO    ", "", 0, true,
       "NO BLANK INSIDE A NAME", "AEMO.DAT"},
      {"a game named with blanks only", "SAVELIST.DAT", "        ", "", 0, false,
       "A NAME NEEDS A LETTER", "A.DAT"},
      // Slot 2 of five KEEPs, with KEEP.DAT there: it is the first slot's.
      {"a game named as an earlier slot", "SAVELIST.DAT", "KEEP    ", "KEEP.DAT", 65535, false,
       "SLOT ONE HAS THAT NAME", "LEEP.DAT", true},
      {"a demo named as an earlier slot", "DEMOLIST.DAT", "KEEP    ", "KEEP.DAT", 3000, true,
       "SLOT ONE HAS THAT NAME", "LEEP.DAT", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* f :
         {"SAVELIST.DAT", "DEMOLIST.DAT", "DEMO.DAT", "GAME.DAT", "KEEP.DAT", c.renamed})
      fs::remove(f);
    std::ofstream(c.list_file, std::ios::binary) << list_of(c.slot_name);
    if (*c.other_file)
      std::ofstream(c.other_file, std::ios::binary) << std::string(c.other_size, 'o');
    const std::vector<uint8_t> list = read_all(c.list_file);
    const std::vector<uint8_t> other = *c.other_file ? read_all(c.other_file) : list;
    // Enter on the slot, Enter on its name (refused), a screenshot, then the first letter
    // changed and Enter again.
    const std::string dialog = std::string("wait 300\n") + (c.second_slot ? "tap DOWN\n" : "") +
                               "tap ENTER\ntap ENTER\nscreenshot refused.raw\ntap UP\ntap ENTER\n";
    const std::string script =
        c.demo ? kProduceDemo + test::kTakeOff + "frames 5\ndown ESC\nwait 300\nup ESC\n" + dialog +
                     kAfterFlight
               : kPractice + test::kTakeOff + "down CTRL S\nwait 150\nup S\nup CTRL\n" + dialog +
                     "frames 5\ndown ESC\n" + kAfterFlight;
    ASSERT_EQ(run(script, "trace.csv"), 0);
    const std::vector<uint8_t> screen = read_all("refused.raw");
    ASSERT_EQ(screen.size(), 16384u);
    EXPECT_TRUE(test::text_at(screen.data(), 36, 26, c.refusal, 3));
    if (*c.other_file) {
      EXPECT_EQ(read_all(c.other_file), other);
    }
    EXPECT_EQ(read_all(c.renamed).size(), c.demo ? 3000u : 65535u);
    EXPECT_NE(read_all(c.list_file), list);  // now naming the renamed slot
  }
}

// The slot chooser and the name editor as the player sees them: the chooser's prompt, then the
// editor's. Pictures of both are also written for looking at when VEX_SCREENSHOT_DIR names a
// directory.
TEST_F(SavesRun, PicturesOfTheChooserAndTheEditor) {
  const char* d = std::getenv("VEX_SCREENSHOT_DIR");
  const std::string shots =
      d ? "screenshot " + (old_ / d).string() + "/save-chooser.png\n" : std::string();
  const std::string editor_shot =
      d ? "screenshot " + (old_ / d).string() + "/save-editor.png\n" : std::string();
  const std::string script = kPractice + test::kTakeOff +
                             "frames 10\ndown CTRL S\nwait 150\nup S\n" +
                             "up CTRL\nwait 300\ntap DOWN\ntap DOWN\n" + shots +
                             "screenshot chooser.raw\ntap ENTER\ntap DOWN\ntap RIGHT\ntap UP\n" +
                             "tap UP\ntap RIGHT\ntap RIGHT\n" + editor_shot +
                             "screenshot editor.raw\ntap ESC\nframes 3\ndown ESC\n" + kAfterFlight;
  ASSERT_EQ(run(script, "trace.csv"), 0);
  // The message box's second line: what Enter does in each.
  auto shows = [](const std::string& file, int col, const std::string& text) {
    const std::vector<uint8_t> screen = read_all(file);
    if (screen.size() != kScreenBytes) return false;
    for (int ink = 0; ink < 4; ++ink)
      if (test::text_at(screen.data(), 28, col, text, ink)) return true;
    return false;
  };
  EXPECT_TRUE(shows("chooser.raw", 36, "SAVE UNDER"));
  EXPECT_FALSE(shows("chooser.raw", 37, "CHANGE LETTER"));
  EXPECT_TRUE(shows("editor.raw", 37, "CHANGE LETTER"));
  if (d) {
    EXPECT_TRUE(fs::exists((old_ / d).string() + "/save-chooser.png"));
    EXPECT_TRUE(fs::exists((old_ / d).string() + "/save-editor.png"));
  }
}

}  // namespace
}  // namespace vex
