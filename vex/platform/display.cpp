#include "vex/platform/display.h"

#include <cassert>
#include <cstring>

#include "vex/game.h"
#include "vex/platform/machine/machine.h"
#include "vex/render/builtin_pictures.h"
#include "vex/render/draw2d.h"
#include "vex/render/wide.h"

namespace vex {

// EGA palette registers 0..15 and the border. Pixel values 0..3 show black, cyan, red and
// light grey in the menus; in flight register 2 is brown so the ground looks like earth.
const uint8_t kMenuPalette[17] = {0x00, 0x03, 0x04, 0x07, 0x01, 0x05, 0x03, 0x07, 0x00,
                                  0x04, 0x02, 0x0E, 0x01, 0x05, 0x03, 0x07, 0x00};
const uint8_t kFlightPalette[17] = {0x00, 0x03, 0x06, 0x07, 0x01, 0x05, 0x03, 0x07, 0x00,
                                    0x04, 0x02, 0x0E, 0x01, 0x05, 0x03, 0x07, 0x00};

namespace {

constexpr uint8_t kModeGraphics = 4;  // 320 x 200, four colours
constexpr uint8_t kModeText = 3;      // 80 x 25 text
// CGA mode control: 320 x 200 graphics, colour burst off, video on. Colour select: first
// palette, no intensity, black background and border.
constexpr uint8_t kCgaModeControl = 0x0E;
constexpr uint8_t kCgaColourSelect = 0x00;

// A full-screen picture to both banks; `odd_first` for pictures stored odd bank first.
void show_picture(Game& g, const uint8_t* picture, bool odd_first) {
  const uint8_t* even = odd_first ? picture + kBankBytes : picture;
  const uint8_t* odd = odd_first ? picture : picture + kBankBytes;
  std::memcpy(g.m->screen, even, kBankBytes);
  std::memcpy(g.m->screen + kOddBank, odd, kBankBytes);
}

// Copies one bank of the view window to the screen. Shaken, the copy starts 400 bytes (five
// rows) early, in the spare rows in front of the bank, so the scene shows 10 lines lower.
template <int W>
[[gnu::always_inline]] inline void present_bank(uint8_t* dst, const uint8_t* spare,
                                                const uint8_t* bank, bool shaken) {
  if (shaken) {
    copy_run<W>(dst, spare, kViewSpareBytes);
    copy_run<W>(dst + kViewSpareBytes, bank, kViewBankBytes - kViewSpareBytes);
  } else {
    copy_run<W>(dst, bank, kViewBankBytes);
  }
}

template <int W>
[[gnu::always_inline]] inline void present_banks(Game& g, bool shaken) {
  present_bank<W>(g.m->screen, g.view.even_spare, g.view.even_bank, shaken);
  present_bank<W>(g.m->screen + kOddBank, g.view.odd_spare, g.view.odd_bank, shaken);
}

VEX_TARGET_AVX2 void present_banks_avx2(Game& g, bool shaken) { present_banks<32>(g, shaken); }

template <typename Op>
void for_box(Game& g, int y, int col, int width, int height, Op op) {
  assert(y >= 0 && y + height <= kScreenHeight && col >= 0 && col + width <= kBytesPerLine);
  for (int line = y; line < y + height; ++line)
    for (int i = 0; i < width; ++i) {
      uint8_t& b = g.m->screen[screen_offset(line, col + i) & kScreenMask];
      b = op(b);
    }
}

}  // namespace

void display_detect(Game& g) {
  DisplayState& d = g.s.display;
  d.adapter_cga = 0xFFFF;
  d.adapter_ega = 0;
  if (g.m->ega_present()) {
    d.adapter_cga = 0;
    d.adapter_ega = 0xFFFF;
  }
}

void display_init(Game& g) {
  fill_view_buffer(g, 0);
  if (g.s.display.adapter_cga) {
    g.m->set_video_mode(kModeGraphics);
    g.m->set_cga_registers(kCgaModeControl, kCgaColourSelect);
  } else if (g.s.display.adapter_ega) {
    g.m->set_video_mode(kModeGraphics);
    set_menu_palette(g);
  }
  fill_view_buffer(g, 0);
}

void set_menu_palette(Game& g) {
  if (g.s.display.adapter_ega) g.m->set_ega_palette(kMenuPalette);
}

void set_flight_palette(Game& g) {
  if (g.s.display.adapter_ega) g.m->set_ega_palette(kFlightPalette);
}

void advance_shake(Game& g) {
  DisplayState& d = g.s.display;
  d.shake_active = 0;
  if (g.s.mission_end.buffet) {
    d.shake_phase = static_cast<uint16_t>((d.shake_phase + 1) & 3);
    if (d.shake_phase & 1) d.shake_active = 0xFFFF;
  }
}

void shake_reset(Game& g) {
  g.s.display.shake_active = 0;
  g.s.display.shake_phase = 0;
}

void present_view(Game& g) {
  DisplayState& d = g.s.display;
  if (g.s.flight.g_effect) {
    // Black-out or red-out: the whole screen goes one colour and the view is not shown.
    fill_screen(g, g.s.flight.g_blackout ? 0 : 2);
    d.effect_shown = 0xFF;
    return;
  }
  if (d.effect_shown == 0xFF) {
    // The effect covered the cockpit: bring it back and have every instrument redrawn.
    d.effect_shown = 0;
    g.s.aircraft.panel_dirty = 0xFF;
    show_cockpit_picture(g);
  }
  // The machine shows the screen at its next wait, whole, so there is no retrace to wait
  // for and no tearing to avoid: the two banks are simply copied.
  const bool shaken = d.shake_active != 0;
  if (cpu_has_avx2()) {
    present_banks_avx2(g, shaken);
  } else {
    present_banks<16>(g, shaken);
  }
}

void fill_view_buffer(Game& g, uint8_t colour) {
  // The spare rows in front of each bank keep colour 0.
  const uint8_t c = colour_byte(colour);
  std::memset(g.view.even_bank, c, kViewBankBytes);
  std::memset(g.view.odd_bank, c, kViewBankBytes);
}

void show_cockpit_picture(Game& g) { show_picture(g, cockpit_picture, false); }
void show_menu_picture(Game& g) { show_picture(g, menu_picture, true); }
void show_mission_complete_picture(Game& g) { show_picture(g, mission_complete_picture, true); }

void screen_box_swap12(Game& g, int y, int col, int width, int height) {
  for_box(g, y, col, width, height, swap12_byte);
}

void screen_box_invert(Game& g, int y, int col, int width, int height) {
  for_box(g, y, col, width, height, [](uint8_t b) { return static_cast<uint8_t>(~b); });
}

void clear_message_box(Game& g) {
  // Lines 14..45, byte columns 22..57: the title box of the menu picture.
  for_box(g, 14, 22, 36, 32, [](uint8_t) { return uint8_t{0}; });
}

void text_mode(Game& g) { g.m->set_video_mode(kModeText); }

}  // namespace vex
