#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "tests/fixture.h"
#include "tests/platform/machine/temp_dir.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/machine.h"
#include "vex/platform/machine/script.h"

namespace vex {
namespace {

TEST(ScriptKeys, NamesGiveSet1MakeCodesWithTheExtendedKeysPrefixed) {
  struct Case {
    const char* name;
    uint8_t code;
    bool extended;
  } cases[] = {
      {"ESC", 0x01, false},        {"1", 0x02, false},       {"0", 0x0B, false},
      {"Q", 0x10, false},          {"A", 0x1E, false},       {"Z", 0x2C, false},
      {"M", 0x32, false},          {"ENTER", 0x1C, false},   {"CTRL", 0x1D, false},
      {"ALT", 0x38, false},        {"LSHIFT", 0x2A, false},  {"RSHIFT", 0x36, false},
      {"SPACE", 0x39, false},      {"TAB", 0x0F, false},     {"BACKSPACE", 0x0E, false},
      {"APOSTROPHE", 0x28, false}, {"SLASH", 0x35, false},   {"COMMA", 0x33, false},
      {"PERIOD", 0x34, false},     {"MINUS", 0x0C, false},   {"EQUALS", 0x0D, false},
      {"F1", 0x3B, false},         {"F10", 0x44, false},     {"KP0", 0x52, false},
      {"KP8", 0x48, false},        {"KP5", 0x4C, false},     {"KPMINUS", 0x4A, false},
      {"KPPLUS", 0x4E, false},     {"UP", 0x48, true},       {"DOWN", 0x50, true},
      {"LEFT", 0x4B, true},        {"RIGHT", 0x4D, true},    {"INS", 0x52, true},
      {"SC:42", 0x2A, false},      {"SC:0x2A", 0x2A, false}, {"SC:0X7f", 0x7F, false},
      {"SC:010", 10, false},       {"SC:85", 85, false},     {"q", 0x10, false},
      {"enter", 0x1C, false},
  };
  for (const Case& c : cases) {
    ScriptKey k;
    ASSERT_TRUE(script_key(c.name, &k)) << c.name;
    EXPECT_EQ(k.code, c.code) << c.name;
    EXPECT_EQ(k.extended, c.extended) << c.name;
  }
  for (const char* bad : {"", "F11", "F12", "FOO", "SC:", "SC:0", "SC:128", "SC:0x80", "SC:-1",
                          "SC:1x", "SC:0x", "SC:12.0", "KP10", "ENTERX"}) {
    ScriptKey k;
    EXPECT_FALSE(script_key(bad, &k)) << bad;
  }
}

TEST(ScriptParse, GoodLinesAndTheirCommands) {
  Script s;
  std::string error;
  ASSERT_TRUE(script_parse("s.txt",
                           "\xEF\xBB\xBF# a comment line after a byte-order mark\n"
                           "\n"
                           "down CTRL Q   # two keys\n"
                           "up Q\r\n"
                           "wait 250\n"
                           "wait 010\n"
                           "frames 0x10\n"
                           "screenshot shot.png\n"
                           "   quit\n",
                           &s, &error))
      << error;
  ASSERT_EQ(s.commands.size(), 7u);
  EXPECT_EQ(s.commands[0].op, ScriptOp::Down);
  ASSERT_EQ(s.commands[0].keys.size(), 2u);
  EXPECT_EQ(s.commands[0].keys[0].code, 0x1D);
  EXPECT_EQ(s.commands[0].keys[1].code, 0x10);
  EXPECT_EQ(s.commands[0].line, 3);
  EXPECT_EQ(s.commands[1].op, ScriptOp::Up);
  EXPECT_EQ(s.commands[2].op, ScriptOp::Wait);
  EXPECT_EQ(s.commands[2].amount, 250000u);
  EXPECT_EQ(s.commands[3].amount, 10000u);  // decimal, not octal
  EXPECT_EQ(s.commands[4].op, ScriptOp::Frames);
  EXPECT_EQ(s.commands[4].amount, 16u);
  EXPECT_EQ(s.commands[5].op, ScriptOp::Screenshot);
  EXPECT_EQ(s.commands[5].file, "shot.png");
  EXPECT_EQ(s.commands[6].op, ScriptOp::Quit);
  EXPECT_EQ(s.commands[6].line, 9);
}

TEST(ScriptParse, BadLinesNameTheFileAndLine) {
  using namespace std::literals;
  struct Case {
    std::string_view text;
    const char* error;
  } cases[] = {
      {"jump\n", "s.txt:1: unknown command 'jump'"},
      {"wait 10\n\ntap FOO\n", "s.txt:3: unknown key 'FOO'"},
      {"down\n", "s.txt:1: 'down' needs at least one key"},
      {"up A SC:200\n", "s.txt:1: unknown key 'SC:200'"},
      {"wait\n", "s.txt:1: 'wait' takes one number"},
      {"wait 1 2\n", "s.txt:1: 'wait' takes one number"},
      {"wait -5\n", "s.txt:1: bad number '-5'"},
      {"wait 1.5\n", "s.txt:1: bad number '1.5'"},
      {"frames ten\n", "s.txt:1: bad number 'ten'"},
      {"frames 99999999999\n", "s.txt:1: bad number '99999999999'"},
      {"screenshot\n", "s.txt:1: 'screenshot' takes one file name"},
      {"quit now\n", "s.txt:1: 'quit' takes no arguments"},
      {"DOWN A\n", "s.txt:1: unknown command 'DOWN'"},
      {"stick 128\n", "s.txt:1: 'stick' takes X and Y (0 to 254) or 'none'"},
      {"stick 255 0\n", "s.txt:1: bad stick count '255'"},
      {"stick 0 -1\n", "s.txt:1: bad stick count '-1'"},
      {"stick none 1\n", "s.txt:1: bad stick count 'none'"},
      {"button 3 down\n", "s.txt:1: 'button' takes 1 or 2, then 'down' or 'up'"},
      {"button 1\n", "s.txt:1: 'button' takes 1 or 2, then 'down' or 'up'"},
      {"button 2 held\n", "s.txt:1: 'button' takes 1 or 2, then 'down' or 'up'"},
      // A NUL byte is an error at its line, even in a comment.
      {"wait 1\n# a\0b\n"sv, "s.txt:2: NUL byte"},
      // CR alone ends a line, as LF and CR LF do.
      {"wait 1\rwait 2\r\nwait 3\n\rjump\r", "s.txt:5: unknown command 'jump'"},
      // Quoted text is cut at 60 characters; control bytes and broken UTF-8 are escaped.
      {"tap \x1b[31m\xff\xc3\xa9"
       "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\n",
       "s.txt:1: unknown key '\\x1b[31m\\xff\xc3\xa9"
       "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA...'"},
      {"\x7f\n", "s.txt:1: unknown command '\\x7f'"},
  };
  for (const Case& c : cases) {
    Script s;
    std::string error;
    EXPECT_FALSE(script_parse("s.txt", std::string(c.text), &s, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// A headless machine running a script, with a handler that logs every byte and its time.
struct Recorder {
  struct Byte {
    uint64_t t;
    uint8_t b;
  };
  std::vector<Byte> bytes;
  HeadlessMachine* m = nullptr;
  static void handler(void* self, uint8_t b) {
    auto* r = static_cast<Recorder*>(self);
    r->bytes.push_back({r->m->now_us(), b});
  }
};

struct ScriptRun {
  Script script;
  std::unique_ptr<HeadlessMachine> m;
  Recorder rec;
  explicit ScriptRun(const std::string& text) {
    std::string error;
    EXPECT_TRUE(script_parse("t", text, &script, &error)) << error;
    MachineOptions o;
    o.headless = true;
    m = std::make_unique<HeadlessMachine>(o, &script);
    m->throw_on_quit = true;
    rec.m = m.get();
    m->install_keyboard_handler(&Recorder::handler, &rec);
  }
  // Idles until the program ends; returns the exit status.
  int run() {
    try {
      for (;;) m->idle();
    } catch (const MachineQuit& q) {
      return q.status;
    }
  }
};

TEST(ScriptRun, TapPressesForTwoHundredMillisecondsThenPauses) {
  ScriptRun r("tap UP A\n");
  EXPECT_EQ(r.run(), 0);  // a used-up headless script ends the program with status 0
  ASSERT_EQ(r.rec.bytes.size(), 6u);
  EXPECT_EQ(r.rec.bytes[0].b, 0xE0);
  EXPECT_EQ(r.rec.bytes[1].b, 0x48);
  EXPECT_EQ(r.rec.bytes[2].b, 0x1E);
  EXPECT_EQ(r.rec.bytes[3].b, 0xE0);
  EXPECT_EQ(r.rec.bytes[4].b, 0xC8);
  EXPECT_EQ(r.rec.bytes[5].b, 0x9E);
  EXPECT_EQ(r.rec.bytes[4].t - r.rec.bytes[1].t, 200000u);
  EXPECT_EQ(r.m->now_us() - r.rec.bytes[5].t, 200000u);
}

TEST(ScriptRun, FramesWaitsForPacedFramesNotForTime) {
  ScriptRun r("frames 3\ndown A\n");
  uint64_t paced = 0;
  try {
    for (int i = 0; i < 10; ++i) {
      r.m->wait_us(125000);
      r.m->frame_paced();
      ++paced;
      EXPECT_TRUE(r.rec.bytes.empty() || paced >= 3);
    }
  } catch (const MachineQuit& q) {
    EXPECT_EQ(q.status, 0);
  }
  // The key went down at the end of the third frame, and the used-up script ended the run.
  ASSERT_EQ(r.rec.bytes.size(), 1u);
  EXPECT_EQ(r.rec.bytes[0].t, 3u * 125000u);
  EXPECT_EQ(r.m->frames_paced(), 3u);
}

// A noise burst's passes are 80 us waits to deadlines: each still delivers, at its start or its
// end, what falls due: the script's first command, a wait ending inside a pass or right on its
// end, a key repeat, a release held back until the wait after a look.
TEST(ScriptRun, ShortPassesDeliverWhatFallsDueAtTheirEnds) {
  ScriptRun r("down A\nwait 1\nup A\nwait 600\ndown B\nframes 1\nup B\n");
  using Log = std::vector<std::pair<uint64_t, uint8_t>>;
  // Passes up to `until_us`; the bytes delivered by then.
  auto burst = [&](uint64_t until_us) {
    const uint64_t start = r.m->now_us();
    for (uint64_t i = 1; start + i * 80 <= until_us; ++i) r.m->wait_until_us(start + i * 80);
    Log got;
    for (const Recorder::Byte& b : r.rec.bytes) got.emplace_back(b.t, b.b);
    return got;
  };
  // A down at once; its release at 1,040 us is held back, as no look came since the press.
  EXPECT_EQ(burst(1600), (Log{{0, 0x1E}}));
  r.m->wait_until_us(1000);  // a deadline passed: nothing happens
  r.m->frame_paced();        // a look: the release goes at the start of the next wait
  // B down as the last pass ends on the script's time, its first repeat half a second later.
  EXPECT_EQ(burst(601040), (Log{{0, 0x1E}, {1600, 0x9E}, {601040, 0x30}}));
  EXPECT_EQ(burst(1101040).back(), (std::pair<uint64_t, uint8_t>{1101040, 0x30}));
  EXPECT_EQ(burst(1250000).back(), (std::pair<uint64_t, uint8_t>{1201040, 0x30}));
  try {
    r.m->frame_paced();  // the frame B waited for: B up, and the script is used up
    FAIL() << "the used-up script did not end the run";
  } catch (const MachineQuit& q) {
    EXPECT_EQ(q.status, 0);
  }
  EXPECT_EQ(r.rec.bytes.back().t, 1250000u);
  EXPECT_EQ(r.rec.bytes.back().b, 0xB0);
}

TEST(ScriptRun, QuitEndsAtOnceAndTheRestNeverRuns) {
  ScriptRun r("wait 5\nquit\ndown A\n");
  EXPECT_EQ(r.run(), 0);
  EXPECT_TRUE(r.rec.bytes.empty());
  EXPECT_EQ(r.m->now_us(), 5000u);
}

// The emulated stick: what a 255-read measurement of the port then counts.
TEST(ScriptRun, StickAndButtonCommandsDriveTheGamePort) {
  ScriptRun r("stick 0 254\nwait 10\nbutton 2 down\nwait 10\nstick none\nwait 100\n");
  auto measure = [&](int counts[4], uint8_t* status) {
    r.m->game_port_trigger();
    for (int i = 0; i < 4; ++i) counts[i] = 0;
    for (int n = 0; n < 255; ++n) {
      const uint8_t b = r.m->game_port_read();
      for (int i = 0; i < 4; ++i) counts[i] += (b >> i) & 1;
    }
    *status = r.m->game_port_read();
  };
  int c[4];
  uint8_t status = 0;
  measure(c, &status);  // before the script runs: no stick
  EXPECT_EQ(c[0], 255);
  EXPECT_EQ(status & 0xF0, 0xF0);
  r.m->wait_us(5000);
  measure(c, &status);
  EXPECT_EQ(c[0], 0);
  EXPECT_EQ(c[1], 254);
  EXPECT_EQ(c[2], 255);
  r.m->wait_us(10000);
  measure(c, &status);
  EXPECT_EQ(status & 0xF0, 0xD0);  // the second button, bit 5, reads 0 while down
  r.m->wait_us(10000);
  measure(c, &status);
  EXPECT_EQ(c[0], 255);
  EXPECT_EQ(c[1], 255);
  EXPECT_EQ(status & 0xF0, 0xF0);
}

}  // namespace
}  // namespace vex

namespace vex {
namespace {

class ScriptFiles : public test::InTempDir {};

TEST_F(ScriptFiles, OnlyARegularFileOfAtMostOneMebibyteIsAScript) {
  std::filesystem::create_directory("dir.txt");
  ASSERT_EQ(mkfifo("fifo.txt", 0644), 0);
  { std::ofstream("big.txt") << std::string(kScriptMaxBytes + 1, ' '); }
  { std::ofstream("full.txt") << std::string(kScriptMaxBytes - 7, ' ') << "wait 1\n"; }
  struct Case {
    const char* path;
    const char* error;
  } cases[] = {
      {"dir.txt", "vex: cannot read the script 'dir.txt': it is a directory"},
      {"/dev/zero", "vex: cannot read the script '/dev/zero': it is not a regular file"},
      {"fifo.txt", "vex: cannot read the script 'fifo.txt': it is not a regular file"},
      {"big.txt", "vex: cannot read the script 'big.txt': it is larger than 1 MiB"},
      {"none.txt", "vex: cannot read the script 'none.txt': No such file or directory"},
  };
  for (const Case& c : cases) {
    Script s;
    std::string error;
    EXPECT_FALSE(script_load(c.path, &s, &error)) << c.path;
    EXPECT_EQ(error, c.error);
  }
  Script s;
  std::string error;
  ASSERT_TRUE(script_load("full.txt", &s, &error)) << error;
  EXPECT_EQ(s.commands.size(), 1u);
}

TEST_F(ScriptFiles, AScreenshotOverTheScriptItselfIsRefused) {
  { std::ofstream("s.txt") << "screenshot other.raw\nscreenshot ./s.txt\n"; }
  std::filesystem::create_symlink("s.txt", "link.txt");
  Script s;
  std::string error;
  ASSERT_TRUE(script_load("link.txt", &s, &error)) << error;
  EXPECT_FALSE(script_check_outputs(s, "link.txt", &error));
  EXPECT_EQ(error, "link.txt:2: screenshot './s.txt' is the script itself");
  ASSERT_TRUE(script_parse("t.txt", "screenshot other.raw\n", &s, &error));
  EXPECT_TRUE(script_check_outputs(s, "s.txt", &error));
}

}  // namespace
}  // namespace vex
