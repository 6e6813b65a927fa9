/*
 * Reads a large lettering from pixel-art text into a LargeFont, and measures and draws texts on a
 * Canvas in either that lettering or the small font. load_large_font must fill the font first,
 * since measuring and drawing look their glyphs up in it. Both drawing functions go over the text
 * twice, first to find a glyph for every character and then to draw, so a failed call leaves the
 * canvas untouched. Failures come back as false with a reason in error.
 */
#include "tools/picture_text.h"

#include <fstream>

#include "tools/picture_font.h"

namespace picture_tool {

namespace {

bool fail(std::string& error, const std::string& where, const std::string& why) {
  error = where + ": " + why;
  return false;
}

}  // namespace

bool load_large_font(const std::string& path, LargeFont& font, std::string& error) {
  std::ifstream in(path);
  if (!in) return fail(error, path, "cannot read");
  std::string line;
  int number = 0;
  LargeGlyph* glyph = nullptr;  // the glyph whose rows are being read
  int glyph_line = 0;
  auto where = [&] { return path + ":" + std::to_string(number); };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Tested before the comment check below, because a glyph row may itself start with '#'.
    if (glyph) {
      // The seven lines after "char" are the glyph's rows.
      if (line.empty() || line.find_first_not_of("#.") != std::string::npos)
        return fail(error, where(), "a glyph row holds only '#' and '.'");
      if (!glyph->rows.empty() && static_cast<int>(line.size()) != glyph->width)
        return fail(error, where(), "rows of a glyph differ in width");
      glyph->width = static_cast<int>(line.size());
      glyph->rows.push_back(line);
      if (static_cast<int>(glyph->rows.size()) == LargeFont::kHeight) glyph = nullptr;
      continue;
    }
    if (line.empty() || line[0] == '#') continue;  // blank or comment
    if (line.rfind("char ", 0) != 0) return fail(error, where(), "expected \"char C\"");
    const std::string name = line.substr(5);
    char ch = 0;
    if (name == "space") ch = ' ';
    else if (name.size() == 1) ch = name[0];
    else return fail(error, where(), "bad glyph name '" + name + "'");
    if (font.glyphs.count(ch)) return fail(error, where(), "glyph defined twice");
    // The entry exists before its rows are read, so after a false return font may hold a partial
    // glyph.
    glyph = &font.glyphs[ch];
    glyph_line = number;
  }
  if (glyph) return fail(error, path + ":" + std::to_string(glyph_line), "glyph needs 7 rows");
  return true;
}

int small_text_width(const std::string& text) {
  // Two characters take 4 * 2 - 1 = 7 pixels.
  return text.empty() ? 0 : 4 * static_cast<int>(text.size()) - 1;
}

int large_text_width(const LargeFont& font, const std::string& text, int scale) {
  int w = 0;
  for (char ch : text) {
    auto it = font.glyphs.find(ch);
    if (it != font.glyphs.end()) w += it->second.width + 1;
  }
  // Glyphs 5 and 3 wide at scale 2 give (6 + 4 - 1) * 2 = 18; characters without a glyph add
  // nothing.
  return w > 0 ? (w - 1) * scale : 0;
}

bool draw_small_text(Canvas& c, int x, int y, uint8_t colour, const std::string& text,
                     std::string& error) {
  for (char ch : text)
    if (small_glyph_for(ch) < 0) {
      error = std::string("no glyph for '") + ch + "' in the small font";
      return false;
    }
  for (char ch : text) {
    const uint32_t rows = kSmallGlyphRows[small_glyph_for(ch)];
    for (int r = 0; r < 6; ++r) {
      // A glyph packs six rows of four bits, top row highest: row 0 is shifted down by 20, row 5
      // by 0, and bit 8 is the leftmost pixel.
      const uint32_t mask = (rows >> (4 * (5 - r))) & 0xF;
      for (int i = 0; i < 4; ++i)
        if (mask & (8u >> i)) c.set(x + i, y + r, colour);
    }
    x += 4;
  }
  return true;
}

bool draw_large_text(Canvas& c, const LargeFont& font, int x, int y, int scale, uint8_t colour,
                     const std::string& text, std::string& error) {
  for (char ch : text)
    if (!font.glyphs.count(ch)) {
      error = std::string("no glyph for '") + ch + "' in the large lettering";
      return false;
    }
  for (char ch : text) {
    const LargeGlyph& g = font.glyphs.at(ch);
    for (int r = 0; r < LargeFont::kHeight; ++r)
      for (int i = 0; i < g.width; ++i)
        if (g.rows[r][i] == '#')
          fill_rect(c, x + i * scale, y + r * scale, x + (i + 1) * scale - 1,
                    y + (r + 1) * scale - 1, colour);
    x += (g.width + 1) * scale;
  }
  return true;
}

}  // namespace picture_tool
