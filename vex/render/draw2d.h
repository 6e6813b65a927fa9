// The pixel format and the whole-area 2D primitives on the screen.
//
// 320 x 200 pixels, 2 bits each, 4 to a byte with the leftmost pixel in bits 7-6, 80 bytes a
// scanline. Even scanlines lie in the even bank (offset 0), odd ones in the odd bank (0x2000);
// the view buffer uses the same layout for view scanlines 0..109. Colour n fills a byte as
// n x 0x55.
//
// Nothing here clips: callers keep their rectangles on the screen. Screen addresses wrap at
// 16 KiB as the adapter's memory does, so no write ever leaves the screen array.
#pragma once

#include <cstdint>

#include "vex/platform/machine/machine.h"
#include "vex/render/view_buffer.h"

namespace vex {

struct Game;

constexpr int kScreenWidth = 320;
constexpr int kScreenHeight = 200;
constexpr int kBytesPerLine = 80;
constexpr int kScreenMask = kScreenBytes - 1;  // the adapter's 16 KiB wrap

// A byte (and a word) whose four (eight) pixels all have the colour.
constexpr uint8_t colour_byte(int colour) { return static_cast<uint8_t>((colour & 3) * 0x55); }
constexpr uint16_t colour_word(int colour) {
  return static_cast<uint16_t>(colour_byte(colour) * 0x0101);
}

// Screen offset of byte column col of scanline y.
constexpr int screen_offset(int y, int col) {
  return (y & 1) * kOddBank + (y >> 1) * kBytesPerLine + col;
}
// Bit position of pixel x inside its byte (6 for the leftmost pixel, 0 for the rightmost).
constexpr int pixel_shift(int x) { return 6 - 2 * (x & 3); }

// Exchanges colours 1 and 2 in every pixel of a byte (0 and 3 stay).
constexpr uint8_t swap12_byte(uint8_t b) {
  return static_cast<uint8_t>(((b & 0x55) << 1) | ((b & 0xAA) >> 1));
}

// Single pixels, for the few callers that draw points and for checking what is on screen.
uint8_t screen_pixel(const uint8_t* screen, int x, int y);
void set_screen_pixel(uint8_t* screen, int x, int y, uint8_t colour);
uint8_t view_pixel(const ViewBuffer& v, int x, int y);
void set_view_pixel(ViewBuffer& v, int x, int y, uint8_t colour);

// Fills both screen banks (8,000 bytes each) with one colour.
void fill_screen(Game& g, uint8_t colour);
// Scanlines 68..175, byte columns 7..72 to colour 1: the panel the shell's texts go on.
void clear_text_panel(Game& g);
// Swaps colours 1 and 2 in a screen rectangle: top scanline, left edge in half-pixels (byte
// column = left_half >> 3), height in scanlines, width in bytes. Twice restores it.
void swap_colours_rect(Game& g, int top, int left_half, int height, int width);
// Shows the mission-selection picture by a top-down wipe.
void reveal_full_picture(Game& g);

}  // namespace vex
