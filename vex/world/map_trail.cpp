// The player's map position, the survey of a block and the trail behind the aircraft.
#include <array>

#include "vex/game.h"
#include "vex/platform/machine/machine.h"
#include "vex/render/draw2d.h"
#include "vex/world/map_draw.h"
#include "vex/world/objects.h"

namespace vex {

namespace {

constexpr int16_t kSurveyAltitude = 16000;  // a block is surveyed from above this
constexpr int kDottedEntries = 40;          // the older two thirds of the trail are dotted

// The screen offset of the start of map row y (any byte value, as a trail entry holds), so
// that each of the trail's dots costs a look-up rather than the bank arithmetic.
constexpr std::array<int, 256> kRowOffsets = [] {
  std::array<int, 256> t{};
  for (int y = 0; y < 256; ++y) t[y] = screen_offset(kMapTop + y, 0);
  return t;
}();

// The byte column and the pixel's two bits of each trail x (2 mx, any byte value), so that
// a dot needs no shifts: the same byte and bits as map_dot(g, p.x2 >> 1, p.y, op).
struct DotColumn {
  uint8_t col;
  uint8_t bits;
};
constexpr std::array<DotColumn, 256> kDotColumns = [] {
  std::array<DotColumn, 256> t{};
  for (int x2 = 0; x2 < 256; ++x2) {
    const int x = kMapLeft + (x2 >> 1);
    t[x2] = {static_cast<uint8_t>(x >> 2), static_cast<uint8_t>(3 << pixel_shift(x))};
  }
  return t;
}();

uint8_t& trail_byte(uint8_t* screen, const TrailPoint& p) {
  return screen[(kRowOffsets[p.y] + kDotColumns[p.x2].col) & kScreenMask];
}
void trail_set(uint8_t* screen, const TrailPoint& p) {
  trail_byte(screen, p) |= kDotColumns[p.x2].bits;
}
void trail_clear(uint8_t* screen, const TrailPoint& p) {
  trail_byte(screen, p) &= static_cast<uint8_t>(~kDotColumns[p.x2].bits);
}

// Flying high over the centre of an unsurveyed block marks it in the block map. Blocks
// outside the FOFTRAK area have no entry, so they are never surveyed.
void survey(Game& g) {
  GameState& s = g.s;
  WorldWork& w = s.world_work;
  if (w.block_surveyed == 1) return;
  const RadarMapState& r = s.radar_map;
  const bool known_block = w.current_block_col >= 0 && w.current_block_row >= 0 &&
                           w.current_block_col < kBlockCols && w.current_block_row < kBlockRows;
  if (static_cast<int16_t>(s.aircraft.altitude) > kSurveyAltitude && r.player_mx == kSurveyMx &&
      r.player_my == kSurveyMy && known_block) {
    mark_block_surveyed(g, w.current_block_col, w.current_block_row);
    w.block_surveyed = 1;
  } else {
    w.block_surveyed = 0;
  }
}

}  // namespace

void position_update(Game& g) {
  GameState& s = g.s;
  RadarMapState& r = s.radar_map;
  const MapPoint p = map_point(s.aircraft.pos_x, s.aircraft.pos_z);
  r.player_mx = static_cast<uint16_t>(p.mx);
  r.player_my = static_cast<uint16_t>(p.my);
  survey(g);

  TrailPoint* trail = s.world.trail;
  for (int k = 0; k + 1 < kTrailPoints; ++k) trail[k] = trail[k + 1];
  trail[kTrailPoints - 1] = {static_cast<uint8_t>(2 * p.mx), static_cast<uint8_t>(p.my)};

  // Every second old position is cleared; as the entries move by one at every update, the
  // dots of the older part alternate. The newest entry is the aircraft's own dot.
  uint8_t* screen = g.m->screen;
  for (int k = 0; k < kDottedEntries; k += 2) {
    trail_clear(screen, trail[k]);
    trail_set(screen, trail[k + 1]);
  }
  for (int k = kDottedEntries; k < kTrailPoints - 1; ++k) trail_set(screen, trail[k]);
}

}  // namespace vex
