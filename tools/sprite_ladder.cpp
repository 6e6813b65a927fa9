// Draws each world object in the game's own view at every distance level, headless, and writes
// one PNG per object: a crop of the view around the object at level 0, 1, ... 15 (eight to a
// row), so that each picture set can be judged in place from near to far; ladder-all.png holds
// them all, one under the other.
//
// Usage: sprite_ladder OUTDIR [X,Y]   (sheet pixels per screen pixel, default 3,4)
//
// Each object stands alone ahead of the jet and off to the left, at the middle of its level's distance
// band: 1024 units a level (2048 for the fighter). Ground objects are seen from a low pass, the
// fighters level with the jet above the cloud floor.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/sprite_scene.h"
#include "vex/platform/machine/png_write.h"
#include "vex/render/picture.h"

namespace vex {
namespace {

int g_sx = 3, g_sy = 4;
constexpr int kCropW = 64, kCropH = 44;  // screen pixels around each object
constexpr int kPerRow = 8;

struct Rung {
  const char* name;
  int slot;
  uint16_t shape;
  uint16_t obj_altitude;  // above the jet's ground level 64 for ground objects
  uint16_t altitude;      // the jet's
  int rel_heading;        // fighters: player heading byte minus the fighter's
  int16_t roll;
};

// Places the object of a rung at level `level` and draws the view; returns its anchor.
bool shoot_rung(const Rung& r, int level, std::vector<uint8_t>& rgb, int* ax, int* ay) {
  Scene sc;
  GameState& s = sc.s();
  for (int slot = 0; slot < kObjectSlots; ++slot) s.world.objects[slot].state = 0;
  OwnAircraft& a = s.aircraft;
  // In block (0, 0), where the game starts, so that the SAM sites are not laid out anew.
  a.pos_x = 110000;  // east of the mountains, which lie out of sight on the left
  a.pos_z = 2000;
  a.altitude = r.altitude;
  a.heading = 0;
  a.pitch = r.altitude < 10000 ? (level < 2 ? 40 - 16 * level : 6) : 0;  // nose down when near
  a.roll = r.roll;
  const bool fighter = r.shape == 3;
  uint32_t d = static_cast<uint32_t>((fighter ? 2048 : 1024) * level + (fighter ? 1024 : 512));
  // Scenery seen from above the clouds steps its levels four times as fast.
  if (r.slot < 8 && r.altitude >= 10500) d /= 4;
  WorldObject& o = s.world.objects[r.slot];
  // Off to the left, between the window strut and the head-up display's marks.
  const uint32_t side = d * (level == 0 ? 20 : 37) / 100;
  o = {a.pos_x - side, a.pos_z + d - side, r.obj_altitude, 0, r.shape, 3};
  if (fighter) {
    // Slot 15 is flown by fighter record 2.
    s.world.fighter_records[kSlotFighterFirst + kFighters - 1 - r.slot].heading =
        static_cast<uint8_t>(-r.rel_heading);
  }
  if (r.shape == 13) o.state = 6;
  sc.draw();
  sc.machine->screen_rgb(rgb.data());
  const ScreenRecord& sr = s.world_work.screen[r.slot];
  if (sr.sx == 30000) return false;
  *ax = 160 + sr.sx;
  *ay = 50 + sr.sy;
  return true;
}

constexpr int kRows = (kLevels + kPerRow - 1) / kPerRow;
int ladder_w() { return kPerRow * (kCropW + 2) * g_sx; }
int ladder_h() { return kRows * (kCropH + 2) * g_sy; }

// The ladder of one object: its sixteen crops, eight to a row.
std::vector<uint8_t> ladder(const Rung& r) {
  const int w = ladder_w(), h = ladder_h();
  std::vector<uint8_t> out(static_cast<size_t>(w) * h * 3, 0x40);
  std::vector<uint8_t> rgb(320 * 200 * 3);
  for (int level = 0; level < kLevels; ++level) {
    int ax = 0, ay = 0;
    if (!shoot_rung(r, level, rgb, &ax, &ay)) continue;
    const int x0 = ax - kCropW / 2, y0 = ay - kCropH / 3;
    const int ox = (level % kPerRow) * (kCropW + 2), oy = (level / kPerRow) * (kCropH + 2);
    for (int y = 0; y < kCropH; ++y)
      for (int x = 0; x < kCropW; ++x) {
        const int sx = x0 + x, sy = y0 + y;
        if (sx < 0 || sy < 0 || sx >= 320 || sy >= 110) continue;  // the view window only
        for (int dy = 0; dy < g_sy; ++dy)
          for (int dx = 0; dx < g_sx; ++dx)
            std::memcpy(
                &out[(static_cast<size_t>((oy + y) * g_sy + dy) * w + (ox + x) * g_sx + dx) * 3],
                &rgb[(sy * 320 + sx) * 3], 3);
      }
  }
  return out;
}

bool write(const std::string& path, int h, const std::vector<uint8_t>& rgb) {
  const bool ok = write_png_rgb(path, ladder_w(), h, rgb.data());
  if (!ok) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return ok;
}

}  // namespace
}  // namespace vex

int main(int argc, char** argv) {
  using namespace vex;
  if (argc < 2) {
    std::fprintf(stderr, "usage: sprite_ladder OUTDIR [X,Y]\n");
    return 2;
  }
  if (argc > 2) std::sscanf(argv[2], "%d,%d", &g_sx, &g_sy);
  if (g_sx < 1 || g_sy < 1 || g_sx > 10 || g_sy > 10) return 2;
  const std::string dir = argv[1];
  constexpr uint16_t kLow = 64 + 150, kHigh = 15000;
  const Rung rungs[] = {
      {"tank", 28, 5, 73, kLow, 0, 0},
      {"sam", 21, 4, 75, kLow, 0, 0},
      {"tree-pine", 0, 7, 63, kLow, 0, 0},
      {"tree-round", 4, 8, 63, kLow, 0, 0},
      {"base", 12, 15, 83, kLow, 0, 0},
      {"marker", 8, 0, 63, kLow, 0, 0},
      {"cloud", 0, 14, kHigh + 40, kHigh, 0, 0},
      {"fighter-view1", 15, 3, kHigh, kHigh, 0, 0},
      {"fighter-view2", 15, 3, kHigh, kHigh, 20, 0},
      {"fighter-view3", 15, 3, kHigh, kHigh, -32, 0},
      {"fighter-view4", 15, 3, kHigh, kHigh, 60, 0},
      {"fighter-view4-left", 15, 3, kHigh, kHigh, -60, 0},
  };
  bool ok = true;
  std::vector<uint8_t> all;  // every ladder, one under the other
  for (const Rung& r : rungs) {
    const std::vector<uint8_t> one = ladder(r);
    ok &= write(dir + "/ladder-" + r.name + ".png", ladder_h(), one);
    all.insert(all.end(), one.begin(), one.end());
  }
  const int n = static_cast<int>(sizeof rungs / sizeof rungs[0]);
  ok &= write(dir + "/ladder-all.png", n * ladder_h(), all);
  return ok ? 0 : 1;
}
