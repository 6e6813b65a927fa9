#include "vex/world/map_draw.h"

#include "vex/cockpit/panel.h"
#include "vex/game.h"
#include "vex/platform/machine/machine.h"
#include "vex/render/draw2d.h"

namespace vex {

namespace {

constexpr int kTankSymbolLimit = 188;  // a tank symbol ends above this scanline

}  // namespace

void dot(Game& g, int x, int y, Dot op) {
  uint8_t& b = g.m->screen[screen_offset(y, x >> 2) & kScreenMask];
  const int shift = pixel_shift(x);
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

void draw_map_symbol(Game& g, const MapSymbol& s, MapPoint p, Blit rule) {
  const int x = s.dx + 2 * p.mx;
  const int y = (s.dy + p.my) & ~1;
  int end = y + s.lines;
  if (s.offset == kPicTankRight || s.offset == kPicTankLeft) {
    while (end >= kTankSymbolLimit) end -= 2;
  }
  // A call up into the panel's picture routines, which keep map symbols inside the display.
  if (rule == Blit::Or) {
    or_panel_picture(g, y, x, s.offset, s.width, end);
  } else {
    xor_panel_picture(g, y, x, s.offset, s.width, end);
  }
}

}  // namespace vex
