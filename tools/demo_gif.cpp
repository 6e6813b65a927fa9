// demo_gif OUT.gif [SCALE STEP]: the built-in demo flight as an animated picture.
//
// The whole game runs on a headless machine from an input script: "SHOW DEMO" at the skill
// "COMMANDER", Esc in the demo list (the built-in demo is replayed), then the replay to its
// ejection and the debriefing. Every STEP-th frame of the flight (default 2) is grabbed,
// drawn SCALE times its size (default 2) and written as one GIF frame: the rectangle that
// changed, its unchanged pixels see-through. The debriefing closes it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/gif_write.h"
#include "tools/headless_flight.h"

namespace vex {
namespace {

constexpr const char* kFlight =
    "wait 300\n"
    "tap LEFT\ntap LEFT\ntap ENTER\n"  // SHOW DEMO
    "tap ENTER\n"                      // COMMANDER, the skill it was recorded at
    "tap ESC\n"                        // no demo file: the built-in one
    "frames 596\n"                     // the replay, to the ejection
    "wait 3000\n"
    "quit\n";  // the debriefing

int scale = 2;
int frame_step = 2;               // every second frame
constexpr int kFrameUs = 125000;  // eight frames a second
constexpr int kLastHoldCs = 400;  // the debriefing stays four seconds

struct Shot {
  std::vector<uint8_t> px;  // 320 x 200 indices 0..3
  GifColour palette[4];
};

// The machine of the run, grabbing the screen once after each paced frame.
class Grabber : public HeadlessMachine {
 public:
  using HeadlessMachine::HeadlessMachine;
  std::vector<Shot> shots;

  void wait_us(uint64_t us) override {
    HeadlessMachine::wait_us(us);
    if (frames_paced() == seen_) return;
    seen_ = frames_paced();
    if (seen_ % frame_step == 0) shots.push_back(grab());
  }
  // The noise passes' waits come through wait_us() above too.
  void wait_until_us(uint64_t deadline_us) override { Machine::wait_until_us(deadline_us); }
  Shot grab() const {
    Shot s;
    s.px.resize(320 * 200);
    for (int y = 0; y < 200; ++y) {
      const uint8_t* row = screen + (y & 1) * kOddBank + (y >> 1) * 80;
      for (int x = 0; x < 320; ++x) s.px[y * 320 + x] = (row[x >> 2] >> (6 - 2 * (x & 3))) & 3;
    }
    for (int i = 0; i < 4; ++i) {
      const Rgb c = colour(i);
      s.palette[i] = {c.r, c.g, c.b};
    }
    return s;
  }

 private:
  uint64_t seen_ = 0;
};

bool same_palette(const GifColour* a, const GifColour* b) {
  for (int i = 0; i < 4; ++i)
    if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
  return true;
}

// The rectangle (in screen pixels) where `b` differs from `a`; the whole screen when there is
// no `a`; one pixel when nothing changed (a GIF frame cannot be empty).
struct Box {
  int x0, y0, x1, y1;  // inclusive
};
Box changed(const Shot* a, const Shot& b) {
  if (!a || !same_palette(a->palette, b.palette)) return {0, 0, 319, 199};
  Box r{320, 200, -1, -1};
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (a->px[y * 320 + x] != b.px[y * 320 + x]) {
        r.x0 = std::min(r.x0, x);
        r.y0 = std::min(r.y0, y);
        r.x1 = std::max(r.x1, x);
        r.y1 = std::max(r.y1, y);
      }
  if (r.x1 < 0) return {0, 0, 0, 0};
  return r;
}

std::vector<uint8_t> encode(const std::vector<Shot>& shots, const Shot& last) {
  GifWriter gif(320 * scale, 200 * scale, shots[0].palette);
  const Shot* prev = nullptr;
  for (size_t i = 0; i <= shots.size(); ++i) {
    const Shot& s = i < shots.size() ? shots[i] : last;
    const Box b = changed(prev, s);
    const int w = (b.x1 - b.x0 + 1) * scale, h = (b.y1 - b.y0 + 1) * scale;
    // Every unchanged pixel is see-through, so long runs of it pack into a few codes.
    const bool keep = prev && same_palette(prev->palette, s.palette);
    std::vector<uint8_t> px;
    px.reserve(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int at = (b.y0 + y / scale) * 320 + b.x0 + x / scale;
        px.push_back(keep && prev->px[at] == s.px[at] ? kGifSeeThrough : s.px[at]);
      }
    // Hundredths of a second, rounded so that they add up to the flight's own time.
    const long t0 = static_cast<long>(i) * frame_step * kFrameUs / 10000;
    const long t1 = static_cast<long>(i + 1) * frame_step * kFrameUs / 10000;
    const int delay = i < shots.size() ? static_cast<int>(t1 - t0) : kLastHoldCs;
    const bool local = !same_palette(s.palette, shots[0].palette);
    gif.frame(b.x0 * scale, b.y0 * scale, w, h, px, delay, local ? s.palette : nullptr);
    prev = &s;
  }
  std::vector<uint8_t> out;
  std::string error;
  if (!gif.finish(&out, &error)) std::fprintf(stderr, "demo_gif: %s\n", error.c_str());
  return out;
}

}  // namespace
}  // namespace vex

int main(int argc, char** argv) {
  using namespace vex;
  if (argc == 4) {
    scale = std::atoi(argv[2]);
    frame_step = std::atoi(argv[3]);
  }
  if ((argc != 2 && argc != 4) || scale < 1 || scale > 4 || frame_step < 1 || frame_step > 8) {
    std::fprintf(stderr, "usage: demo_gif OUT.gif [SCALE 1..4 STEP 1..8]\n");
    return 2;
  }
  Script script;
  if (!parse_flight("demo_gif", kFlight, &script)) return 1;
  MachineOptions o;
  o.headless = true;
  Grabber machine(o, &script);
  fly(machine);
  if (machine.shots.size() < 100) {
    std::fprintf(stderr, "demo_gif: the demo flight did not run (%zu frames)\n",
                 machine.shots.size());
    return 1;
  }
  const std::vector<uint8_t> gif = encode(machine.shots, machine.grab());
  if (gif.empty()) return 1;
  // Written beside and renamed over, so a failed write leaves the old picture.
  const std::string tmp = std::string(argv[1]) + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  bool ok = f && std::fwrite(gif.data(), 1, gif.size(), f) == gif.size();
  if (f && std::fclose(f) != 0) ok = false;
  if (!ok || std::rename(tmp.c_str(), argv[1]) != 0) {
    std::fprintf(stderr, "demo_gif: cannot write %s\n", argv[1]);
    std::remove(tmp.c_str());
    return 1;
  }
  std::printf("demo_gif: %zu frames, %zu bytes\n", machine.shots.size() + 1, gif.size());
  return 0;
}
