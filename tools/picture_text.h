// Lettering for the pictures: the game's small 4 x 6 font, and a larger lettering of the
// same square style (7 rows high, each glyph as wide as its drawing) read from a text file
// of pixel art.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tools/picture_canvas.h"

namespace picture_tool {

struct LargeGlyph {
  int width = 0;
  std::vector<std::string> rows;  // '#' set, '.' clear
};

struct LargeFont {
  static constexpr int kHeight = 7;
  std::map<char, LargeGlyph> glyphs;
};

// Reads the large lettering: "char C" lines (C one character, or "space"), each followed by
// exactly 7 rows of '#' and '.' of one width. Returns false with a "file:line: reason".
bool load_large_font(const std::string& path, LargeFont& font, std::string& error);

// Width in pixels of a text, without the gap after its last glyph.
int small_text_width(const std::string& text);
int large_text_width(const LargeFont& font, const std::string& text, int scale);

// Draws a text with its top left at (x, y); only the glyphs' set pixels are drawn. A
// character without a glyph is an error (nothing is drawn then).
bool draw_small_text(Canvas& c, int x, int y, uint8_t colour, const std::string& text,
                     std::string& error);
bool draw_large_text(Canvas& c, const LargeFont& font, int x, int y, int scale, uint8_t colour,
                     const std::string& text, std::string& error);

}  // namespace picture_tool
