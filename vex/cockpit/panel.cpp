#include "vex/cockpit/panel.h"

#include <cstring>

#include "vex/cockpit/hud.h"
#include "vex/cockpit/messages.h"
#include "vex/cockpit/panel_pictures.h"
#include "vex/flight/aircraft.h"
#include "vex/game.h"
#include "vex/platform/machine/machine.h"
#include "vex/render/draw2d.h"
#include "vex/render/font.h"

namespace vex {

namespace {

// Flight page layout.
constexpr int kBarBase = 166;       // the bars stand on scanline 167
constexpr int kBarLines = 32;       // scanlines 136..167
constexpr uint8_t kBarFill = 0xAA;  // colour 2
constexpr int kThrottleCol = 8;     // pixels 32..35
constexpr int kFuelCol = 18;        // pixels 72..75
constexpr int kNozzleY = 142;
constexpr int kNozzleCol = 12;  // icon pair at columns 12 and 13
constexpr int kLampCol = 14;    // icon pairs at columns 14 and 15
constexpr int kGearLampY = 150;
constexpr int kFlapsLampY = 160;
constexpr int kBrakeLampY = 170;

// Icon pairs (left half; the right half is the next icon).
constexpr int kIconArrowDown = 0;     // nozzles at 90
constexpr int kIconArrowAft = 2;      // nozzles at 0
constexpr int kIconArrowDownAft = 4;  // nozzles at 45
constexpr int kIconLampOff = 6;       // undercarriage down, flaps up, brakes off
constexpr int kIconLampOn = 8;        // undercarriage up, flaps down, brakes on

// Stores page layout.
constexpr int kOutlineTop = 136;
constexpr int kOutlineEnd = 176;
constexpr int kOutlineLeftX = 48;    // column 6
constexpr int kOutlineRightX = 132;  // column 16
constexpr int kStoresX = 88;         // column 11
constexpr int kMissileTops[2] = {136, 168};
constexpr int kBombTops[3] = {144, 152, 160};
constexpr int kStoreLines = 8;
constexpr int kRoundsBase = 158;  // scanlines 152..159
constexpr int kRoundsLines = 8;
constexpr int kRoundsCol = 9;          // and column 10 for the second bar
constexpr uint8_t kRoundsFill = 0x01;  // rightmost pixel, colour 1

// The centre display, where map symbols may be drawn.
constexpr int kMapLeftX = 204, kMapRightX = 436;
constexpr int kMapTopY = 127, kMapBottomY = 179;

uint8_t& screen_at(Game& g, int y, int col) {
  return g.m->screen[screen_offset(y, col) & kScreenMask];
}

// Rows the picture loop draws from y up to end_y (two per step), and whether they all lie
// inside a table of `size` bytes from `offset`.
bool picture_fits(int y, int offset, int width, int end_y, int size) {
  if (offset < 0 || width < 0) return false;
  const int steps = y < end_y ? (end_y - y + 1) / 2 : 0;
  return offset + steps * 2 * width <= size;
}

enum class Rule { Or, Xor };

// Map symbols are drawn only inside the centre display; other pictures are never clipped.
bool picture_shown(int y, int x, int offset) {
  return offset < kFirstMapSymbol ||
         (x >= kMapLeftX && x <= kMapRightX && y >= kMapTopY && y <= kMapBottomY);
}

// The rows one at a time: row y/2 of the even bank, then the same row of the odd bank; a row
// that would run past either end of screen memory goes byte by byte through the adapter's wrap.
void blit_rows_any(Game& g, int y, const uint8_t* src, int col, int width, int end_y, Rule rule) {
  for (; y < end_y; y += 2) {
    for (int line = 0; line < 2; ++line) {
      const int start = screen_offset((y & ~1) + line, col);
      if (start >= 0 && start + width <= kScreenBytes) {
        uint8_t* d = g.m->screen + start;
        if (rule == Rule::Or) {
          for (int b = 0; b < width; ++b) d[b] = static_cast<uint8_t>(d[b] | src[b]);
        } else {
          for (int b = 0; b < width; ++b) d[b] = static_cast<uint8_t>(d[b] ^ src[b]);
        }
      } else {
        for (int b = 0; b < width; ++b) {
          uint8_t& d = screen_at(g, (y & ~1) + line, col + b);
          d = rule == Rule::Or ? static_cast<uint8_t>(d | src[b])
                               : static_cast<uint8_t>(d ^ src[b]);
        }
      }
      src += width;
    }
  }
}

void blit_panel_picture_reference(Game& g, int y, int x, int offset, int width, int end_y,
                                  Rule rule) {
  if (!picture_shown(y, x, offset)) return;
  if (!picture_fits(y, offset, width, end_y, kPanelPicturesBytes)) return;
  blit_rows_any(g, y, panel_pictures + offset, x >> 3, width, end_y, rule);
}

// Bytes d[0..] combined with s[0..] as one whole word of type T.
template <typename T, Rule R>
void combine(uint8_t* d, const uint8_t* s) {
  T a, b;
  std::memcpy(&a, d, sizeof a);
  std::memcpy(&b, s, sizeof b);
  a = static_cast<T>(R == Rule::Or ? a | b : a ^ b);
  std::memcpy(d, &a, sizeof a);
}

// One scanline of a picture W bytes wide, as a few whole-word loads and stores.
template <int W, Rule R>
void combine_row(uint8_t* d, const uint8_t* s) {
  if constexpr (W >= 4) {
    combine<uint32_t, R>(d, s);
    combine_row<W - 4, R>(d + 4, s + 4);
  } else if constexpr (W >= 2) {
    combine<uint16_t, R>(d, s);
    combine_row<W - 2, R>(d + 2, s + 2);
  } else if constexpr (W == 1) {
    combine<uint8_t, R>(d, s);
  }
}

// `pairs` rows of both banks from the even-bank byte d on, none of them near the wrap.
template <int W, Rule R>
void blit_rows(uint8_t* d, const uint8_t* src, int pairs) {
  for (int i = 0; i < pairs; ++i, d += kBytesPerLine, src += 2 * W) {
    combine_row<W, R>(d, src);
    combine_row<W, R>(d + kOddBank, src + W);
  }
}

// The same as the reference; a picture of a width the game draws whose rows all lie inside
// screen memory goes through the fixed-width row loop, any other the row-by-row form.
template <Rule R>
void blit_panel_picture(Game& g, int y, int x, int offset, int width, int end_y) {
  if (!picture_shown(y, x, offset)) return;
  if (!picture_fits(y, offset, width, end_y, kPanelPicturesBytes)) return;
  const uint8_t* src = panel_pictures + offset;
  const int col = x >> 3;
  const int pairs = y < end_y ? (end_y - y + 1) / 2 : 0;
  // The lowest byte written is the first even-bank row's, the highest the last odd-bank row's
  // (with width 2 or more picture_fits keeps pairs small).
  const int first = screen_offset(y & ~1, col);
  if (pairs > 0 && width >= 2 && width <= 5 && first >= 0 &&
      first + kOddBank + (pairs - 1) * kBytesPerLine + width <= kScreenBytes) {
    uint8_t* d = g.m->screen + first;
    switch (width) {
      case 2:
        blit_rows<2, R>(d, src, pairs);
        return;
      case 3:
        blit_rows<3, R>(d, src, pairs);
        return;
      case 4:
        blit_rows<4, R>(d, src, pairs);
        return;
      default:
        blit_rows<5, R>(d, src, pairs);
        return;
    }
  }
  blit_rows_any(g, y, src, col, width, end_y, R);
}

void draw_icon_pair(Game& g, int y, int col, int icon) {
  draw_icon(g, y, col, icon);
  draw_icon(g, y, col + 1, icon + 1);
}

void draw_lamp(Game& g, int y, bool on) {
  draw_icon_pair(g, y, kLampCol, on ? kIconLampOn : kIconLampOff);
}

void draw_nozzle_indicator(Game& g) {
  const uint8_t angle = g.s.aircraft.nozzle_angle;
  const int icon = angle == 90 ? kIconArrowDown : angle == 45 ? kIconArrowDownAft : kIconArrowAft;
  draw_icon_pair(g, kNozzleY, kNozzleCol, icon);
}

// The gun rounds as one or two thin bars of eight scanlines, 16 rounds a scanline.
void draw_rounds_bars(Game& g, uint8_t rounds) {
  const int n = rounds >> 4;
  if (n < 8) {
    draw_bar(g, kRoundsBase, kRoundsCol, n, kRoundsLines, kRoundsFill);
  } else {
    draw_bar(g, kRoundsBase, kRoundsCol, 8, kRoundsLines, kRoundsFill);
    draw_bar(g, kRoundsBase, kRoundsCol + 1, n - 8, kRoundsLines, kRoundsFill);
  }
  g.s.aircraft.cannon_request = 0;
}

void draw_stores_page(Game& g, uint8_t rounds) {
  const OwnAircraft& a = g.s.aircraft;
  g.s.controls.latches.stores_changed = 0;
  clear_left_display(g);
  or_panel_picture(g, kOutlineTop, kOutlineLeftX, kPicOutlineLeft, 5, kOutlineEnd);
  or_panel_picture(g, kOutlineTop, kOutlineRightX, kPicOutlineRight, 4, kOutlineEnd);
  for (int i = 0; i < 2; ++i)
    if (a.missiles > i)
      or_panel_picture(g, kMissileTops[i], kStoresX, kPicMissile, 5, kMissileTops[i] + kStoreLines);
  for (int i = 0; i < 3; ++i)
    if (a.bombs > i)
      or_panel_picture(g, kBombTops[i], kStoresX, kPicBomb, 5, kBombTops[i] + kStoreLines);
  draw_rounds_bars(g, rounds);
}

void draw_flight_page(Game& g) {
  const OwnAircraft& a = g.s.aircraft;
  const uint8_t dirty = a.panel_dirty;
  if (dirty & kDirtyThrottle) draw_throttle_bar(g);
  if (dirty & kDirtyFuel) draw_fuel_bar(g);
  if (dirty & kDirtyNozzle) draw_nozzle_indicator(g);
  if (dirty & kDirtyGear) draw_lamp(g, kGearLampY, a.gear_up != 0);
  if (dirty & kDirtyFlaps) draw_lamp(g, kFlapsLampY, a.flaps != 0);
  if (dirty & kDirtyBrakes) draw_lamp(g, kBrakeLampY, a.brakes != 0);
}

}  // namespace

void or_panel_picture(Game& g, int y, int x, int offset, int width, int end_y) {
  blit_panel_picture<Rule::Or>(g, y, x, offset, width, end_y);
}

void xor_panel_picture(Game& g, int y, int x, int offset, int width, int end_y) {
  blit_panel_picture<Rule::Xor>(g, y, x, offset, width, end_y);
}

void or_panel_picture_reference(Game& g, int y, int x, int offset, int width, int end_y) {
  blit_panel_picture_reference(g, y, x, offset, width, end_y, Rule::Or);
}

void xor_panel_picture_reference(Game& g, int y, int x, int offset, int width, int end_y) {
  blit_panel_picture_reference(g, y, x, offset, width, end_y, Rule::Xor);
}

void and_view_marker(Game& g, int y, int x, int offset, int width, int end_y) {
  const int col = x >> 3;
  if (col < 0 || col + width > kBytesPerLine) return;
  if (!picture_fits(y, offset, width, end_y, kMarkerPatternsBytes)) return;
  const uint8_t* src = marker_patterns + offset;
  auto and_row = [width](uint8_t* d, const uint8_t* s) {
    if (width == 2) {  // the head-up display's markers
      d[0] &= s[0];
      d[1] &= s[1];
      return;
    }
    for (int b = 0; b < width; ++b) d[b] &= s[b];
  };
  // Each pair of lines from an even one: the same row of the even bank, then of the odd bank.
  for (y &= ~1; y < end_y; y += 2, src += 2 * width) {
    const int at = (y >> 1) * 80 + col;
    if (y >= 0 && y < kViewLines) and_row(g.view.even_bank + at, src);
    if (y + 1 >= 0 && y + 1 < kViewLines) and_row(g.view.odd_bank + at, src + width);
  }
}

void save_left_display(Game& g) {
  uint8_t* p = g.s.panel.left_display_save;
  for (int i = 0; i < kLeftDisplayLines; ++i)
    for (int b = 0; b < kLeftDisplayWidth; ++b)
      *p++ = screen_at(g, kLeftDisplayTop + i, kLeftDisplayCol + b);
}

void clear_left_display(Game& g) {
  for (int i = 0; i < kLeftDisplayLines; ++i)
    for (int b = 0; b < kLeftDisplayWidth; ++b)
      screen_at(g, kLeftDisplayTop + i, kLeftDisplayCol + b) = 0;
}

void restore_left_display(Game& g) {
  const uint8_t* p = g.s.panel.left_display_save;
  for (int i = 0; i < kLeftDisplayLines; ++i)
    for (int b = 0; b < kLeftDisplayWidth; ++b)
      screen_at(g, kLeftDisplayTop + i, kLeftDisplayCol + b) = *p++;
}

// Each bank on its own: every second scanline up the bar is the row above in the same bank.
void draw_bar(Game& g, int y, int col, int height, int total, uint8_t fill) {
  uint8_t* screen = g.m->screen;
  for (int first = 0; first < 2; ++first) {
    int at = screen_offset(y + 1 - first, col);
    for (int i = first; i < total; i += 2, at -= kBytesPerLine)
      screen[at & kScreenMask] = i < height ? fill : 0;
  }
}

void draw_bar_reference(Game& g, int y, int col, int height, int total, uint8_t fill) {
  for (int i = 0; i < total; ++i) screen_at(g, y + 1 - i, col) = i < height ? fill : 0;
}

void draw_throttle_bar(Game& g) {
  draw_bar(g, kBarBase, kThrottleCol, g.s.aircraft.throttle >> 3, kBarLines, kBarFill);
}

void draw_fuel_bar(Game& g) {
  draw_bar(g, kBarBase, kFuelCol, g.s.aircraft.fuel >> 3, kBarLines, kBarFill);
}

void update_panel(Game& g) {
  OwnAircraft& a = g.s.aircraft;
  // A black-out or red-out covers the screen, and from the third hit the panel is dead: the
  // redraw requests stay pending and no fuel is burnt.
  if (g.s.ground_fire.damage_level < 3 && !g.s.flight.g_effect) {
    burn_fuel(g);
    const uint8_t rounds = a.cannon_rounds;
    // An empty gun reads 8 for the rest of the update (and 8 reads 0 after it).
    if (a.cannon_rounds == 0) a.cannon_rounds = 8;

    bool flight_page = false;
    if (a.panel_dirty & kDirtyPage) {
      if (a.stores_page) {
        draw_stores_page(g, rounds);
      } else {
        // Back to the flight page: its picture as it was, then every instrument afresh.
        clear_left_display(g);
        restore_left_display(g);
        a.panel_dirty = kDirtyAll;
        flight_page = true;
      }
    } else if (!a.stores_page) {
      flight_page = true;
    } else if (g.s.controls.latches.stores_changed == 1) {
      draw_stores_page(g, rounds);
    } else if (a.cannon_request) {
      draw_rounds_bars(g, rounds);
    }
    if (flight_page) draw_flight_page(g);

    // Requests of instruments that are not on show are dropped here.
    a.panel_dirty = 0;
    check_area(g);
    update_messages(g);
  }
  if (a.cannon_rounds == 8) a.cannon_rounds = 0;
  draw_hud(g);
}

}  // namespace vex
