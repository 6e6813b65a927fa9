// A true-colour sheet for pictures about the game (labelled screenshots): the screen pasted in
// at a whole scale, lines, dots, boxes and text in the game's small font. Everything clips to
// the sheet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vex/platform/machine/machine.h"

namespace vex {

struct RgbSheet {
  int w = 0, h = 0;
  std::vector<uint8_t> rgb;  // w * h * 3

  RgbSheet(int width, int height, uint32_t colour);
  void set(int x, int y, uint32_t colour);
  void fill_rect(int x0, int y0, int x1, int y1, uint32_t colour);  // inclusive corners
  // A line `thick` pixels wide (a square pen) including both end points.
  void line(int x0, int y0, int x1, int y1, uint32_t colour, int thick = 1);
  // The screen in its present colours, each pixel scale x scale, top left at (x, y).
  void paste_screen(const Machine& m, int x, int y, int scale);
  bool write_png(const std::string& path) const;
};

// Text in the game's 4 x 6 font, each font pixel scale x scale, one blank font column between
// characters. Characters without a glyph are drawn as blanks.
int text_width(const std::string& text, int scale);
constexpr int text_height(int scale) { return 6 * scale; }
void draw_text(RgbSheet& s, int x, int y, const std::string& text, uint32_t colour, int scale);

}  // namespace vex
