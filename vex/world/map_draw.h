// Drawing on the centre display: single dots on the screen and the map symbols, and the map
// coordinates of a world position. Shared by the map, trail, tank-marker and radar steps.
#pragma once

#include <cstdint>

#include "vex/cockpit/panel_pictures.h"
#include "vex/render/draw2d.h"

namespace vex {

struct Game;

// The map: pixels 96..223, scanlines 121..184, north up. One map pixel is 1024 units.
constexpr int kMapLeft = 96;
constexpr int kMapTop = 121;
constexpr int kMapWidth = 128;
constexpr int kMapClearBottom = 185;  // a map clear reaches one scanline further down
constexpr int kSurveyMx = 64;         // the map centre, the survey point of a block
constexpr int kSurveyMy = 32;

struct MapPoint {
  int mx;  // 0..127, east
  int my;  // 0..63, south (0 is the north edge)
};
// Where a position inside the current block lies on the map (no block test).
inline MapPoint map_point(uint32_t x, uint32_t z) {
  return {static_cast<int>((x >> 10) & 127), 63 - static_cast<int>((z >> 10) & 63)};
}

// Dots: one pixel of the screen, given its column and scanline.
enum class Dot { Set3, Set2, Set1, Toggle2, Toggle1, Clear };
void dot(Game& g, int x, int y, Dot op);
// The change a dot makes to its byte, the pixel at `shift`.
inline void dot_byte(uint8_t& b, int shift, Dot op) {
  switch (op) {
    case Dot::Set3:
      b = static_cast<uint8_t>(b | (3 << shift));
      break;
    case Dot::Set2:
      b = static_cast<uint8_t>(b | (2 << shift));
      break;
    case Dot::Set1:
      b = static_cast<uint8_t>(b | (1 << shift));
      break;
    case Dot::Toggle2:
      b = static_cast<uint8_t>(b ^ (2 << shift));
      break;
    case Dot::Toggle1:
      b = static_cast<uint8_t>(b ^ (1 << shift));
      break;
    case Dot::Clear:
      b = static_cast<uint8_t>(b & ~(3 << shift));
      break;
  }
}
// The same on screen memory given directly; inline, so that the runs of dots of the trail are
// drawn with their operation known at the call.
inline void screen_dot(uint8_t* screen, int x, int y, Dot op) {
  dot_byte(screen[screen_offset(y, x >> 2) & kScreenMask], pixel_shift(x), op);
}
// A run of dots down one column: scanlines y0, y0 + step, ... (count of them, step 1 or -1).
void dot_run(Game& g, int x, int y0, int step, int count, Dot op);
// The same dot by dot: the reference the fast form is tested against.
void dot_run_reference(Game& g, int x, int y0, int step, int count, Dot op);
// A dot at a map position.
inline void map_dot(Game& g, int mx, int my, Dot op) { dot(g, kMapLeft + mx, kMapTop + my, op); }

// A map symbol placed by its map position: left edge 2 mx + dx half-pixels, top scanline
// my + dy made even, `lines` scanlines (lowered below `limit` for tanks).
struct MapSymbol {
  int offset;  // panel picture
  int width;   // bytes
  int lines;
  int dx;
  int dy;
};
// The tank facing left is the picture 18 bytes after the one facing right (`marker_facing`).
constexpr MapSymbol kSymbolTank{kPicTankRight, 3, 6, 192, 122};
constexpr MapSymbol kSymbolSiteA{kPicSiteA, 2, 6, 188, 119};
constexpr MapSymbol kSymbolSiteB{kPicSiteB, 2, 6, 188, 119};
constexpr MapSymbol kSymbolSam{kPicSam, 3, 8, 186, 117};
constexpr MapSymbol kSymbolMountain{kPicMountain, 4, 12, 184, 115};
static_assert(kPicTankLeft == kPicTankRight + 18);

enum class Blit { Or, Xor };
void draw_map_symbol(Game& g, const MapSymbol& s, MapPoint p, Blit rule);

// The tank groups' markers (run in the first half and, in a surveyed block, in the second).
void tank_markers(Game& g);
// The player's map position, the survey of the block and the trail.
void position_update(Game& g);
// The radar: the chosen fighter's and the enemy missile's blips and altitude bars.
void radar_step(Game& g);
// The blips back at their centres.
void radar_blips_reset(Game& g);

}  // namespace vex
