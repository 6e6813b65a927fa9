// The real program, headless: a hover take-off driven by the keys, with the screen dumped at
// each step, and the left display read back from the dumps. With VEX_SCREENSHOT_DIR set the
// same run also leaves PNG pictures of every step there.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "vex/cockpit/panel_pictures.h"
#include "vex/render/font.h"
#include "vex/shell/trace.h"

namespace vex {
namespace {

namespace fs = std::filesystem;

// Each step: the keys, then the screen dumped under the step's name.
const char* const kSteps[][2] = {
    // Through the menu, then the frames on the home site that fill the tanks.
    {"ground", "wait 300\ntap ENTER\ntap ENTER\nframes 13\nframes 2\n"},
    {"brakes-nozzle-down", "tap B\ntap 3\nframes 1\n"},
    {"hover", "down P\nframes 62\nup P\nframes 10\n"},
    {"gear-flaps", "tap U\ntap F\nframes 1\n"},
    {"nozzle-45", "tap 4\nframes 1\n"},
    {"nozzle-aft", "tap 5\ntap F\ntap B\nframes 1\n"},
    {"stores", "tap 1\nframes 1\n"},
    {"back", "tap 1\nframes 1\n"},
};

using Screen = std::vector<uint8_t>;

struct TakeOff {
  fs::path dir;
  int status = -1;
  std::vector<Screen> screens;
  std::string last_trace_row, trace_header;

  TakeOff() {
    char tmpl[] = "/tmp/vex-panel-e2e-XXXXXX";
    if (!mkdtemp(tmpl)) return;
    dir = tmpl;
    const char* shots = std::getenv("VEX_SCREENSHOT_DIR");
    std::ostringstream script;
    for (const auto& step : kSteps) {
      script << step[1] << "screenshot " << step[0] << ".raw\n";
      if (shots)
        script << "screenshot "
               << (fs::absolute(shots) / (std::string("panel-e2e-") + step[0] + ".png")).string()
               << "\n";
    }
    script << "quit\n";
    std::ofstream(dir / "script.txt") << script.str();
    const std::string cmd = "cd '" + dir.string() +
                            "' && '" VEX_BINARY
                            "' --headless --script script.txt --trace trace.csv";
    status = std::system(cmd.c_str());
    for (const auto& step : kSteps) {
      std::ifstream in(dir / (std::string(step[0]) + ".raw"), std::ios::binary);
      screens.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::ifstream trace(dir / "trace.csv");
    std::getline(trace, trace_header);
    for (std::string line; std::getline(trace, line);) last_trace_row = line;
  }
  ~TakeOff() {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }

  // A column of the trace's last row, the frame the last dump shows.
  long last(const std::string& name) const {
    std::stringstream h(trace_header), r(last_trace_row);
    for (std::string col, val; std::getline(h, col, ',') && std::getline(r, val, ',');)
      if (col == name) return std::stol(val);
    ADD_FAILURE() << "no trace column " << name;
    return -1;
  }
};

uint8_t at(const Screen& s, int y, int col) { return s[(y & 1) * 0x2000 + (y >> 1) * 80 + col]; }

int bar(const Screen& s, int col) {
  int h = 0;
  while (h < 32 && at(s, 167 - h, col) == 0xAA) ++h;
  return h;
}

// The icon pair (left half) at (y, col), or -1 when none is there.
int icon_pair(const Screen& s, int y, int col) {
  for (int icon = 0; icon < kIconCount; icon += 2) {
    bool match = true;
    for (int half = 0; half < 2; ++half)
      for (int i = 0; i < 4; ++i) {
        const int k = (icon + half) * kIconBankBytes + i;
        match = match && at(s, y + 2 * i, col + half) == icon_even[k] &&
                at(s, y + 2 * i + 1, col + half) == icon_odd[k];
      }
    if (match) return icon;
  }
  return -1;
}

struct Lamps {
  int nozzle, gear, flaps, brakes;
};

Lamps lamps(const Screen& s) {
  return {icon_pair(s, 142, 12), icon_pair(s, 150, 14), icon_pair(s, 160, 14),
          icon_pair(s, 170, 14)};
}

bool picture_at(const Screen& s, int y, int col, int offset, int width, int lines) {
  for (int r = 0; r < lines; ++r)
    for (int b = 0; b < width; ++b)
      if (at(s, y + r, col + b) != panel_pictures[offset + r * width + b]) return false;
  return true;
}

TEST(PanelEndToEnd, HoverTakeOffShowsEveryInstrument) {
  const TakeOff t;
  ASSERT_EQ(t.status, 0);
  ASSERT_EQ(t.screens.size(), std::size(kSteps));
  for (const Screen& s : t.screens) ASSERT_EQ(s.size(), 16384u);

  constexpr int kAft = 2, kDown = 0, kDownAft = 4, kOff = 6, kOn = 8;
  struct Want {
    Lamps lamps;
    int throttle_bar;
  } want[] = {
      {{kAft, kOff, kOff, kOff}, 0},    // standing on the site
      {{kDown, kOff, kOff, kOn}, 0},    // B, 3
      {{kDown, kOff, kOff, kOn}, 31},   // full throttle, climbing
      {{kDown, kOn, kOn, kOn}, 31},     // U, F
      {{kDownAft, kOn, kOn, kOn}, 31},  // 4
      {{kAft, kOn, kOff, kOff}, 31},    // 5, F, B
  };
  for (size_t i = 0; i < std::size(want); ++i) {
    const Lamps l = lamps(t.screens[i]);
    const Lamps& w = want[i].lamps;
    EXPECT_EQ(l.nozzle, w.nozzle) << kSteps[i][0];
    EXPECT_EQ(l.gear, w.gear) << kSteps[i][0];
    EXPECT_EQ(l.flaps, w.flaps) << kSteps[i][0];
    EXPECT_EQ(l.brakes, w.brakes) << kSteps[i][0];
    EXPECT_EQ(bar(t.screens[i], 8), want[i].throttle_bar) << kSteps[i][0];
  }

  // The stores page: both missiles, three bombs and a full gun (two bars).
  const Screen& stores = t.screens[6];
  EXPECT_TRUE(picture_at(stores, 136, 11, kPicMissile, 5, 8));
  EXPECT_TRUE(picture_at(stores, 168, 11, kPicMissile, 5, 8));
  for (int y : {144, 152, 160}) EXPECT_TRUE(picture_at(stores, y, 11, kPicBomb, 5, 8)) << y;
  EXPECT_TRUE(picture_at(stores, 136, 16, kPicOutlineRight, 4, 40));
  EXPECT_EQ(at(stores, 152, 9), 0x01);
  EXPECT_EQ(at(stores, 153, 10), 0x01);

  // Back on the flight page: the picture as it was before the switch, the bars as they are.
  const Screen& before = t.screens[5];
  const Screen& back = t.screens[7];
  for (int y = 132; y <= 180; ++y)
    for (int col = 6; col <= 19; ++col) {
      if (col == 18) continue;  // the fuel bar may have moved
      EXPECT_EQ(at(back, y, col), at(before, y, col)) << y << "," << col;
    }
  EXPECT_EQ(bar(back, 8), t.last("throttle") >> 3);
  EXPECT_EQ(bar(back, 18), t.last("fuel") >> 3);
  EXPECT_EQ(t.last("crash_reason"), 0);
}

}  // namespace
}  // namespace vex
