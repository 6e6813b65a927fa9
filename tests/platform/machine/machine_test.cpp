/*
 * Drives the machine layer through headless machines on a virtual clock, so key repeat and the
 * hour limit are checked without real waiting. Keyboard tests log timed bytes; video tests set
 * registers or screen memory and read colours and pixels back. File tests work in a temporary
 * directory, because DOS names land in the current one. Resource limits, signal settings and the
 * current directory belong to the whole process, so they are put back afterwards or changed in a
 * child.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/fixture.h"
#include "tests/platform/machine/temp_dir.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/machine.h"
#include "vex/platform/machine/output_file.h"

namespace vex {
namespace {

// A file that cannot be opened gives an empty vector, so a comparison with expected contents
// simply fails.
std::vector<uint8_t> read_all(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A colour as 0xRRGGBB, so that failures print it plainly.
uint32_t rgb_of(Rgb c) { return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b; }

// ---- Keyboard: typematic repeat on the headless clock ------------------------------------------

struct ByteLog {
  struct Byte {
    uint64_t t_ms;
    uint8_t b;
    bool operator==(const Byte& o) const { return t_ms == o.t_ms && b == o.b; }
  };
  std::vector<Byte> bytes;
  Machine* m = nullptr;
  static void handler(void* self, uint8_t b) {
    auto* l = static_cast<ByteLog*>(self);
    l->bytes.push_back({l->m->now_us() / 1000, b});
  }
};

std::ostream& operator<<(std::ostream& o, const ByteLog::Byte& b) {
  return o << b.t_ms << "ms:" << int(b.b);
}

// A key repeats 500 ms after its press and then every 100 ms, so A pressed at 0 repeats at 500,
// 600 and 700. B at 750 takes over with its own full delay, giving 1250 and 1350; the repeat due
// at 1450 is cancelled by the release at 1400.
TEST(Typematic, FirstRepeatAfterHalfASecondThenTenASecondOnlyForTheLastKey) {
  test::TestGame t;
  ByteLog log;
  log.m = &t.m();
  t.m().install_keyboard_handler(&ByteLog::handler, &log);
  auto at = [&](uint64_t ms) {
    while (t.m().now_us() < ms * 1000) t.m().idle();
  };
  t.m().key_event(0x1E, false, true);  // A down at 0
  at(750);
  t.m().key_event(0x30, false, true);  // B down: now B repeats, A no longer
  at(1400);
  t.m().key_event(0x30, false, false);  // B up: nothing repeats, although A is held
  at(1700);
  t.m().key_event(0x1E, false, false);
  at(2500);
  // The extended Up arrow repeats with its prefix.
  t.m().key_event(0x48, true, true);
  at(3150);
  t.m().key_event(0x48, true, false);
  at(4000);
  // A release is the make code with bit 7 set: 0x30 becomes 0xB0. The extended key sends two bytes
  // at the same time, prefix first.
  const std::vector<ByteLog::Byte> want = {
      {0, 0x1E},    {500, 0x1E},  {600, 0x1E},  {700, 0x1E},  {750, 0x30},  {1250, 0x30},
      {1350, 0x30}, {1400, 0xB0}, {1700, 0x9E}, {2500, 0xE0}, {2500, 0x48}, {3000, 0xE0},
      {3000, 0x48}, {3100, 0xE0}, {3100, 0x48}, {3150, 0xE0}, {3150, 0xC8},
  };
  EXPECT_EQ(log.bytes, want);
}

// Catching up would send 26 repeats, from 500 to 3000 ms. Instead one goes out as the wait begins
// at 3000 and the period counts from there: 3100 falls inside the wait, 3200 after its end at
// 3150.
TEST(Typematic, ALongStallGivesOneRepeatNotABurst) {
  test::TestGame t;
  ByteLog log;
  log.m = &t.m();
  t.m().install_keyboard_handler(&ByteLog::handler, &log);
  t.m().key_event(0x1E, false, true);
  t.m().advance(3000000);  // three seconds pass without a wait
  t.m().wait_us(150000);
  // One repeat at once, the next a period later.
  const std::vector<ByteLog::Byte> want = {{0, 0x1E}, {3000, 0x1E}, {3100, 0x1E}};
  EXPECT_EQ(log.bytes, want);
}

// ---- Video ---------------------------------------------------------------------------------------

TEST(Palette, CgaRegistersDecodeAsACgaMonitorShowsThem) {
  // In the colour select value the low four bits pick colour 0, 0x10 brightens the other three and
  // 0x20 picks the palette. Bit 2 of the mode control (0x0E against 0x0A) gives cyan, red and grey
  // instead. Colour 6 is brown, not dark yellow.
  struct Case {
    uint8_t mode_control, colour_select;
    uint32_t c0, c1, c2, c3;
  } cases[] = {
      {0x0E, 0x00, 0x000000, 0x00AAAA, 0xAA0000, 0xAAAAAA},  // burst off: cyan, red, light grey
      {0x0E, 0x10, 0x000000, 0x55FFFF, 0xFF5555, 0xFFFFFF},  // ... with intensity
      {0x0A, 0x20, 0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA},  // palette 1
      {0x0A, 0x00, 0x000000, 0x00AA00, 0xAA0000, 0xAA5500},  // palette 0: brown
      {0x0A, 0x10, 0x000000, 0x55FF55, 0xFF5555, 0xFFFF55},  // palette 0 bright: yellow
      {0x0E, 0x01, 0x0000AA, 0x00AAAA, 0xAA0000, 0xAAAAAA},  // blue background
      {0x0E, 0x09, 0x5555FF, 0x00AAAA, 0xAA0000, 0xAAAAAA},  // light blue background
      {0x0E, 0x06, 0xAA5500, 0x00AAAA, 0xAA0000, 0xAAAAAA},  // brown background
  };
  test::TestGame fresh;
  fresh.m().set_video_mode(4);  // the BIOS's own start: palette 1 with intensity
  EXPECT_EQ(rgb_of(fresh.m().colour(1)), 0x55FFFFu);
  EXPECT_EQ(rgb_of(fresh.m().colour(2)), 0xFF55FFu);
  EXPECT_EQ(rgb_of(fresh.m().colour(3)), 0xFFFFFFu);
  for (const Case& c : cases) {
    test::TestGame t;
    t.m().set_video_mode(4);
    t.m().set_cga_registers(c.mode_control, c.colour_select);
    SCOPED_TRACE(testing::Message()
                 << std::hex << int(c.mode_control) << "/" << int(c.colour_select));
    EXPECT_EQ(rgb_of(t.m().colour(0)), c.c0);
    EXPECT_EQ(rgb_of(t.m().colour(1)), c.c1);
    EXPECT_EQ(rgb_of(t.m().colour(2)), c.c2);
    EXPECT_EQ(rgb_of(t.m().colour(3)), c.c3);
  }
}

TEST(Palette, EgaCodesDecodeTheCgaWayAndOnlyWithAnEga) {
  // Bit 4 of a code is the brightness: 0x04 gives 0xAA0000 and 0x14 gives 0xFF5555. Bit 3 adds
  // nothing, so 0x0E is the same brown as 0x06.
  struct Case {
    uint8_t code;
    uint32_t rgb;
  } cases[] = {{0x00, 0x000000}, {0x01, 0x0000AA}, {0x03, 0x00AAAA}, {0x04, 0xAA0000},
               {0x06, 0xAA5500}, {0x07, 0xAAAAAA}, {0x0E, 0xAA5500}, {0x10, 0x555555},
               {0x14, 0xFF5555}, {0x16, 0xFFFF55}, {0x17, 0xFFFFFF}, {0x3F, 0xFFFFFF}};
  for (const Case& c : cases)
    EXPECT_EQ(rgb_of(Machine::ega_code_to_rgb(c.code)), c.rgb) << int(c.code);

  // The BIOS table holds sixteen colours and the border; entries not listed are zero. Colour 2
  // tells whether it was taken: brown from code 0x06, otherwise the red of the CGA registers.
  const uint8_t flight[17] = {0x00, 0x03, 0x06, 0x07};  // black, cyan, brown, light grey
  test::TestGame ega(true);
  ega.m().set_video_mode(4);
  ega.m().set_ega_palette(flight);
  EXPECT_EQ(rgb_of(ega.m().colour(2)), 0xAA5500u);
  test::TestGame cga(false);
  cga.m().set_video_mode(4);
  cga.m().set_cga_registers(0x0E, 0x00);
  cga.m().set_ega_palette(flight);  // no EGA: the call changes nothing
  EXPECT_EQ(rgb_of(cga.m().colour(2)), 0xAA0000u);
}

// Exposes the backends' view of screen changes.
struct PresentingMachine : HeadlessMachine {
  PresentingMachine() : HeadlessMachine(MachineOptions{}) {}
  using Machine::take_screen_change;
};

// Asking uses the change up, so a second call with nothing touched answers false. Screen memory is
// written directly as an array, so the machine has to notice the difference itself.
TEST(Screen, ChangesOfMemoryOrColoursAskForAPresentation) {
  PresentingMachine m;
  EXPECT_TRUE(m.take_screen_change());  // nothing shown yet
  EXPECT_FALSE(m.take_screen_change());
  m.screen[0x2000 + 5] = 0x40;
  EXPECT_TRUE(m.take_screen_change());
  EXPECT_FALSE(m.take_screen_change());
  m.set_cga_registers(0x0E, 0x10);  // same memory, new colours
  EXPECT_TRUE(m.take_screen_change());
  EXPECT_FALSE(m.take_screen_change());
}

// A row takes 80 bytes, four pixels to a byte with the leftmost in the top two bits. Even rows
// start at 0 and odd rows at 0x2000, so row y begins at (y % 2) * 0x2000 + (y / 2) * 80: row 3 at
// 0x2000 + 80.
TEST(Screen, BanksInterleaveAndPixelsReadLeftToRight) {
  test::TestGame t;
  t.m().set_video_mode(4);
  t.m().set_cga_registers(0x0E, 0x00);
  // 0x1B is 00 01 10 11 in binary, one pixel of each colour.
  t.m().screen[0] = 0x1B;             // row 0: pixels 0,1,2,3
  t.m().screen[0x2000 + 80] = 0xC0;   // row 3, pixel 0: colour 3
  t.m().screen[80 * 99 + 79] = 0x03;  // row 198 (even bank), pixel 319: colour 3
  std::vector<uint8_t> rgb(320 * 200 * 3);
  t.m().screen_rgb(rgb.data());
  std::vector<uint32_t> argb(320 * 200);
  t.m().screen_argb(argb.data(), 320 * 4);
  auto px = [&](int x, int y) {
    const uint8_t* p = &rgb[(y * 320 + x) * 3];
    return Rgb{p[0], p[1], p[2]};
  };
  EXPECT_EQ(rgb_of(px(0, 0)), 0x000000u);
  EXPECT_EQ(rgb_of(px(1, 0)), 0x00AAAAu);
  EXPECT_EQ(rgb_of(px(2, 0)), 0xAA0000u);
  EXPECT_EQ(rgb_of(px(3, 0)), 0xAAAAAAu);
  EXPECT_EQ(rgb_of(px(0, 3)), 0xAAAAAAu);
  EXPECT_EQ(rgb_of(px(0, 1)), 0x000000u);
  EXPECT_EQ(rgb_of(px(319, 198)), 0xAAAAAAu);
  for (int i = 0; i < 320 * 200; ++i) {
    const uint32_t want = 0xFF000000u | (rgb[i * 3] << 16) | (rgb[i * 3 + 1] << 8) | rgb[i * 3 + 2];
    ASSERT_EQ(argb[i], want) << i;
  }
}

// ---- Clock ---------------------------------------------------------------------------------------

TEST(HeadlessClock, PassingAnHourOfVirtualTimeEndsWithStatusThree) {
  test::TestGame t;
  // Stops 1500 us short of the limit. A pass of idle takes 1000 us here, so the first leaves 500
  // us and the second ends 500 us past it.
  t.m().advance(kHeadlessTimeLimitUs - 1500);
  t.m().idle();  // still within the hour
  try {
    t.m().idle();
    FAIL() << "the run went on past the hour";
  } catch (const MachineQuit& q) {
    EXPECT_EQ(q.status, 3);
  }
}

// ---- Files ---------------------------------------------------------------------------------------

TEST(DosNames, PaddingCaseAndRefusedNames) {
  // The host name is in upper case, without the spaces that pad the base to eight characters and
  // without a dot that has no extension after it.
  struct Good {
    const char* dos;
    const char* host;
  } good[] = {{"SAVELIST.DAT", "SAVELIST.DAT"},
              {"GAME    .DAT", "GAME.DAT"},
              {"game1.dat", "GAME1.DAT"},
              {"ABCDEFGH.XYZ", "ABCDEFGH.XYZ"},
              {"A", "A"},
              {"X.", "X"},
              {"DEMO2   .DAT", "DEMO2.DAT"},
              {"A_B-C$.D~!", "A_B-C$.D~!"},
              {"HLOAD.LOD", "HLOAD.LOD"}};
  for (const Good& g : good) {
    std::string host;
    EXPECT_TRUE(Machine::dos_host_name(g.dos, &host)) << g.dos;
    EXPECT_EQ(host, g.host);
  }
  // Refused are names with an empty base, a space inside it, more than 8.3 characters, a second
  // dot, a path or drive, a wildcard, a control character, or a device name, even with an
  // extension.
  for (const char* bad :
       {"", "        .DAT", "G AME.DAT", "ABCDEFGHI.DAT", "A.ABCD", "A.B.C", ".DAT", "../A", "A/B",
        "A\\B", "C:A", "A*.DAT", "A?", "CON", "nul.dat", "LPT1.TXT", "A\tB"}) {
    EXPECT_FALSE(Machine::valid_dos_name(bad)) << bad;
  }
  EXPECT_FALSE(Machine::valid_dos_name(nullptr));
}

using Files = test::InTempDir;

TEST_F(Files, WriteReplacesTheFileAndReadGivesItBack) {
  test::TestGame t;
  const uint8_t a[3] = {1, 2, 3}, b[5] = {9, 8, 7, 6, 5};
  ASSERT_TRUE(t.m().write_file("game    .dat", a, sizeof a));
  EXPECT_TRUE(std::filesystem::exists("GAME.DAT"));  // the name DOS gives the file
  ASSERT_TRUE(t.m().write_file("GAME.DAT", b, sizeof b));
  uint8_t got[16] = {};
  EXPECT_EQ(t.m().read_file("Game.Dat", got, sizeof got), 5);
  EXPECT_EQ(std::memcmp(got, b, 5), 0);
  EXPECT_EQ(t.m().read_file("GAME.DAT", got, 2), 2);  // reads no more than asked
  EXPECT_EQ(t.m().read_file("NONE.DAT", got, sizeof got), -1);
  std::filesystem::create_directory("DIR.DAT");
  EXPECT_EQ(t.m().read_file("DIR.DAT", got, sizeof got), -1);
  EXPECT_FALSE(t.m().write_file("../ESCAPE.DAT", a, sizeof a));
  EXPECT_FALSE(std::filesystem::exists("../ESCAPE.DAT"));
  // Only the file itself is left, no temporary beside it.
  int entries = 0;
  for (const auto& e : std::filesystem::directory_iterator("."))
    entries += e.path().filename() != "DIR.DAT";
  EXPECT_EQ(entries, 1);
}

TEST_F(Files, AFailedWriteLeavesTheOldFile) {
  test::TestGame t;
  const std::vector<uint8_t> old(50, 0x11);
  ASSERT_TRUE(t.m().write_file("SAVELIST.DAT", old.data(), old.size()));
  // The new file cannot be created.
  std::filesystem::create_directory("SAVELIST.DAT.new");
  const std::vector<uint8_t> fresh(65, 0x22);
  // The data goes to SAVELIST.DAT.new first. A directory at that name blocks the write before the
  // old file is touched.
  EXPECT_FALSE(t.m().write_file("SAVELIST.DAT", fresh.data(), fresh.size()));
  EXPECT_EQ(read_all("SAVELIST.DAT"), old);
  std::filesystem::remove("SAVELIST.DAT.new");
  // The disk fills up in the middle of the write.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // Passing the limit raises SIGXFSZ, which by default ends the process; ignored, it lets the
  // write fail with an error instead.
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, because an unprivileged process can raise that again but not
  // the hard limit.
  small.rlim_cur = 1000;
  setrlimit(RLIMIT_FSIZE, &small);
  const std::vector<uint8_t> big(65535, 0x33);
  // The result is checked after limit and signal are restored, so a failed check cannot leave them
  // changed for later tests.
  const bool wrote = t.m().write_file("SAVELIST.DAT", big.data(), big.size());
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(wrote);
  EXPECT_EQ(read_all("SAVELIST.DAT"), old);
  EXPECT_FALSE(std::filesystem::exists("SAVELIST.DAT.new"));
}

TEST_F(Files, ScreenshotsRawPngAndNumberedNeverOverwriting) {
  test::TestGame t;
  t.m().set_video_mode(4);
  for (int i = 0; i < kScreenBytes; ++i) t.m().screen[i] = static_cast<uint8_t>(i * 7);
  ASSERT_TRUE(t.m().write_screenshot("shot.raw"));
  const std::vector<uint8_t> raw = read_all("shot.raw");
  ASSERT_EQ(raw.size(), 16384u);
  EXPECT_EQ(std::memcmp(raw.data(), t.m().screen, 16384), 0);

  ASSERT_TRUE(t.m().write_screenshot("shot.PNG"));
  const std::vector<uint8_t> png = read_all("shot.PNG");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
  // Width and height stand at offsets 16 and 20, high byte first, after the 8-byte signature and
  // the header chunk's length and type. 320 is stored as 00 00 01 40.
  EXPECT_EQ((png[16] << 24) | (png[17] << 16) | (png[18] << 8) | png[19], 320);
  EXPECT_EQ((png[20] << 24) | (png[21] << 16) | (png[22] << 8) | png[23], 200);

  { std::ofstream("vex-0001.png") << "keep me"; }
  EXPECT_EQ(t.m().save_numbered_screenshot(), "vex-0002.png");
  EXPECT_EQ(t.m().save_numbered_screenshot(), "vex-0003.png");
  EXPECT_EQ(read_all("vex-0001.png"), (std::vector<uint8_t>{'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
  EXPECT_EQ(read_all("vex-0003.png").size(), png.size());
}

// Writing through a planted link would overwrite elsewhere/victim, and opening a FIFO for writing
// would block until something reads it. Each round plants at the temporary name first, then at the
// target.
TEST_F(Files, LinksAndFifosAtTheTemporaryOrTheTargetAreReplacedNeverFollowed) {
  test::TestGame t;
  const std::vector<uint8_t> old(40, 0x44), fresh(70, 0x55), victim(10, 0x66);
  std::filesystem::create_directory("elsewhere");
  auto plant = [&](const char* name, bool fifo) {
    if (fifo) {
      ASSERT_EQ(mkfifo(name, 0644), 0);
    } else {
      std::ofstream("elsewhere/victim", std::ios::binary)
          .write(reinterpret_cast<const char*>(victim.data()), victim.size());
      std::filesystem::create_symlink("elsewhere/victim", name);
    }
  };
  for (const bool fifo : {false, true}) {
    // At the temporary name: removed, and the save goes to its own file.
    ASSERT_TRUE(t.m().write_file("GAME.DAT", old.data(), old.size()));
    plant("GAME.DAT.new", fifo);
    ASSERT_TRUE(t.m().write_file("GAME.DAT", fresh.data(), fresh.size())) << fifo;
    EXPECT_EQ(read_all("GAME.DAT"), fresh);
    // symlink_status looks at the name itself; plain exists would follow a link and miss one whose
    // target is gone.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("GAME.DAT.new")));
    if (!fifo) {
      EXPECT_EQ(read_all("elsewhere/victim"), victim);
    }
    // At the target: the link or FIFO itself is replaced by the saved file.
    std::filesystem::remove("GAME.DAT");
    plant("GAME.DAT", fifo);
    ASSERT_TRUE(t.m().write_file("GAME.DAT", fresh.data(), fresh.size())) << fifo;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status("GAME.DAT")));
    EXPECT_EQ(read_all("GAME.DAT"), fresh);
    if (!fifo) {
      EXPECT_EQ(read_all("elsewhere/victim"), victim);
    }
    std::filesystem::remove("GAME.DAT");
  }
  // The file is created with the usual permissions, whatever the temporary had been.
  ASSERT_TRUE(t.m().write_file("GAME.DAT", old.data(), old.size()));
  struct stat st {};
  ASSERT_EQ(stat("GAME.DAT", &st), 0);
  // The umask can be read only by setting it, so the lambda sets 0 and puts the old value back at
  // once. With a umask of 022 the file must be 0644, with 077 it must be 0600.
  EXPECT_EQ(
      st.st_mode & 0777, 0644u & ~[] {
        const mode_t m = umask(0);
        umask(m);
        return m;
      }());
}

TEST_F(Files, AFullFileSystemLeavesTheOldFileWhole) {
  // A small file system of its own where the test may mount one; otherwise a file-size
  // limit stands in for the full disk, in a child process so the limit ends with it.
  std::filesystem::create_directory("small");
  // Mounting needs privileges, so failure here is expected on many systems. 64k holds the 3000 old
  // bytes but not the 200000 new ones.
  const bool mounted = mount("tmpfs", "small", "tmpfs", 0, "size=64k") == 0;
  // Entered after the mount, since a process already inside would stay in the directory beneath
  // it.
  std::filesystem::current_path("small");
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  // A GoogleTest failure in the child would not reach the parent, so the exit code tells which
  // step went wrong. _exit skips the exit handlers inherited from the parent.
  if (pid == 0) {
    test::TestGame t;
    const std::vector<uint8_t> old(3000, 0x11), big(200000, 0x22);
    if (!t.m().write_file("SAVE.DAT", old.data(), old.size())) _exit(10);
    if (!mounted) {
      std::signal(SIGXFSZ, SIG_IGN);
      // 4096 lies between the two file sizes. The hard limit drops too, which an unprivileged
      // process could not undo.
      const rlimit small{4096, 4096};
      setrlimit(RLIMIT_FSIZE, &small);
    }
    if (t.m().write_file("SAVE.DAT", big.data(), big.size())) _exit(11);
    if (read_all("SAVE.DAT") != old) _exit(12);
    if (std::filesystem::exists("SAVE.DAT.new")) _exit(13);
    _exit(0);
  }
  int ws = 0;
  waitpid(pid, &ws, 0);
  // The directory must be left before unmounting, since a current directory keeps its file system
  // busy.
  std::filesystem::current_path(dir_);
  if (mounted) umount("small");
  ASSERT_TRUE(WIFEXITED(ws));
  EXPECT_EQ(WEXITSTATUS(ws), 0) << (mounted ? "tmpfs" : "file-size limit");
}

TEST_F(Files, AScreenshotThatCannotBeWrittenLeavesNoFileAndIsReported) {
  test::TestGame t;
  t.m().set_video_mode(4);
  // /dev/full opens but refuses data, so that write fails late; the other two fail at opening, as
  // their directory does not exist.
  for (const char* name : {"/dev/full", "missing/shot.raw", "missing/shot.png"})
    EXPECT_FALSE(t.m().write_screenshot(name)) << name;
  EXPECT_FALSE(std::filesystem::exists("missing"));
  // /dev/full is a device: a failed picture never removes what stood at the name.
  EXPECT_TRUE(std::filesystem::exists("/dev/full"));
  // The failed screenshots turn a good status 0 into kExitOutputFailed; a status that already
  // reports something else is kept.
  EXPECT_EQ(output_status(0), kExitOutputFailed);
  EXPECT_EQ(output_status(3), 3);
}

}  // namespace
}  // namespace vex
