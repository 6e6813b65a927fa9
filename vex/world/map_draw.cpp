#include "vex/world/map_draw.h"

#include "vex/cockpit/panel.h"
#include "vex/game.h"
#include "vex/platform/machine/machine.h"
#include "vex/render/draw2d.h"

namespace vex {

namespace {

constexpr int kTankSymbolLimit = 188;  // a tank symbol ends above this scanline

// The run's scanlines top .. top + count - 1, all on the screen. Each is its own byte and
// nothing reads the screen meanwhile, so the run is drawn bank by bank, a pointer stepping one
// row down each: the same screen as dot by dot.
template <Dot op>
void dot_run_by_banks(uint8_t* screen, int x, int top, int count) {
  const int shift = pixel_shift(x);
  for (int first = top; first < top + 2; ++first) {
    uint8_t* p = screen + screen_offset(first, x >> 2);
    for (int y = first; y < top + count; y += 2, p += kBytesPerLine) dot_byte(*p, shift, op);
  }
}

}  // namespace

void dot(Game& g, int x, int y, Dot op) { screen_dot(g.m->screen, x, y, op); }

void dot_run(Game& g, int x, int y0, int step, int count, Dot op) {
  const int top = step > 0 ? y0 : y0 - count + 1;
  // A run that leaves the screen (through the adapter's wrap) goes dot by dot.
  if ((step != 1 && step != -1) || count <= 0 || x < 0 || x >= kScreenWidth || top < 0 ||
      top + count > kScreenHeight) {
    dot_run_reference(g, x, y0, step, count, op);
    return;
  }
  uint8_t* screen = g.m->screen;
  switch (op) {
    case Dot::Set3:
      dot_run_by_banks<Dot::Set3>(screen, x, top, count);
      break;
    case Dot::Set2:
      dot_run_by_banks<Dot::Set2>(screen, x, top, count);
      break;
    case Dot::Set1:
      dot_run_by_banks<Dot::Set1>(screen, x, top, count);
      break;
    case Dot::Toggle2:
      dot_run_by_banks<Dot::Toggle2>(screen, x, top, count);
      break;
    case Dot::Toggle1:
      dot_run_by_banks<Dot::Toggle1>(screen, x, top, count);
      break;
    case Dot::Clear:
      dot_run_by_banks<Dot::Clear>(screen, x, top, count);
      break;
  }
}

void dot_run_reference(Game& g, int x, int y0, int step, int count, Dot op) {
  for (int i = 0; i < count; ++i) dot(g, x, y0 + i * step, op);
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
