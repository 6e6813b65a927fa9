#include "vex/render/draw2d.h"

#include <cstring>

#include "vex/game.h"
#include "vex/platform/machine/machine.h"
#include "vex/render/builtin_pictures.h"

namespace vex {

namespace {

// The wipe ran flat out on the machines of the time and took about half a second for its
// 51 steps; here each of the 50 gaps between steps is a 10 ms wait, 0.5 s in all.
constexpr uint64_t kWipeStepUs = 10000;
constexpr int kWipeStepBytes = 160;  // two rows per bank, four scanlines a step

uint8_t& screen_byte(uint8_t* screen, int y, int col) {
  return screen[screen_offset(y, col) & kScreenMask];
}

}  // namespace

// Screen addresses wrap at 16 KiB, as the adapter's memory does, in every build; view pixels
// outside the view read as 0 and are not drawn. Nothing here can reach outside its buffer.
uint8_t screen_pixel(const uint8_t* screen, int x, int y) {
  return (screen[screen_offset(y, x >> 2) & kScreenMask] >> pixel_shift(x)) & 3;
}

void set_screen_pixel(uint8_t* screen, int x, int y, uint8_t colour) {
  uint8_t& b = screen[screen_offset(y, x >> 2) & kScreenMask];
  const int s = pixel_shift(x);
  b = static_cast<uint8_t>((b & ~(3 << s)) | ((colour & 3) << s));
}

namespace {
bool in_view(int x, int y) { return x >= 0 && x < kScreenWidth && y >= 0 && y < kViewLines; }
}  // namespace

uint8_t view_pixel(const ViewBuffer& v, int x, int y) {
  if (!in_view(x, y)) return 0;
  return (v.row(y)[x >> 2] >> pixel_shift(x)) & 3;
}

void set_view_pixel(ViewBuffer& v, int x, int y, uint8_t colour) {
  if (!in_view(x, y)) return;
  uint8_t& b = v.row(y)[x >> 2];
  const int s = pixel_shift(x);
  b = static_cast<uint8_t>((b & ~(3 << s)) | ((colour & 3) << s));
}

void fill_screen(Game& g, uint8_t colour) {
  const uint8_t c = colour_byte(colour);
  std::memset(g.m->screen, c, kBankBytes);
  std::memset(g.m->screen + kOddBank, c, kBankBytes);
}

void clear_text_panel(Game& g) {
  constexpr int kTop = 68, kHeight = 108;     // scanlines 68..175
  constexpr int kLeftHalf = 56, kWidth = 66;  // byte columns 7..72
  const uint8_t c = colour_byte(1);
  for (int y = kTop; y < kTop + kHeight; ++y)
    for (int i = 0; i < kWidth; ++i) screen_byte(g.m->screen, y, (kLeftHalf >> 3) + i) = c;
}

void swap_colours_rect(Game& g, int top, int left_half, int height, int width) {
  const int col = left_half >> 3;  // screen_byte wraps the address like every screen write
  for (int y = top; y < top + height; ++y) {
    // A row short of the end of screen memory is one run of bytes; only one reaching past
    // it needs the wrap byte by byte.
    const int start = screen_offset(y, col) & kScreenMask;
    if (start + width <= kScreenBytes) {
      uint8_t* row = g.m->screen + start;
      int i = 0;
      for (; i + 4 <= width; i += 4) {  // four bytes at a time: the pixels never cross a byte
        uint32_t w;
        std::memcpy(&w, row + i, 4);
        w = ((w & 0x55555555u) << 1) | ((w & 0xAAAAAAAAu) >> 1);
        std::memcpy(row + i, &w, 4);
      }
      for (; i < width; ++i) row[i] = swap12_byte(row[i]);
      continue;
    }
    for (int i = 0; i < width; ++i) {
      uint8_t& b = screen_byte(g.m->screen, y, col + i);
      b = swap12_byte(b);
    }
  }
}

void reveal_full_picture(Game& g) {
  // The picture is stored odd block first.
  const uint8_t* odd = mission_picture;
  const uint8_t* even = mission_picture + kBankBytes;
  for (int n = 0; n <= kBankBytes; n += kWipeStepBytes) {
    if (n) g.m->wait_us(kWipeStepUs);
    std::memcpy(g.m->screen, even, static_cast<size_t>(n));
    std::memcpy(g.m->screen + kOddBank, odd, static_cast<size_t>(n));
  }
}

}  // namespace vex
