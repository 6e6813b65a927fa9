/*
 * Paints into an in-memory RGB buffer, three bytes a pixel from the top row down, and saves it as
 * a PNG. Lines, pasted screens and text are all built from fill_rect, which clamps its loops to
 * the sheet and hands each pixel to set, so callers may pass coordinates outside it. Colours are
 * 0xRRGGBB numbers.
 */
#include "tools/rgb_sheet.h"

#include <algorithm>

#include "tools/picture_canvas.h"
#include "tools/picture_font.h"
#include "vex/platform/machine/png_write.h"

namespace vex {

RgbSheet::RgbSheet(int width, int height, uint32_t colour)
    : w(width), h(height), rgb(static_cast<size_t>(width) * height * 3) {
  fill_rect(0, 0, w - 1, h - 1, colour);
}

void RgbSheet::set(int x, int y, uint32_t colour) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
  p[0] = static_cast<uint8_t>(colour >> 16);
  p[1] = static_cast<uint8_t>(colour >> 8);
  p[2] = static_cast<uint8_t>(colour);
}

void RgbSheet::fill_rect(int x0, int y0, int x1, int y1, uint32_t colour) {
  // Corners may come in either order.
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  for (int y = std::max(y0, 0); y <= std::min(y1, h - 1); ++y)
    for (int x = std::max(x0, 0); x <= std::min(x1, w - 1); ++x) set(x, y, colour);
}

void RgbSheet::line(int x0, int y0, int x1, int y1, uint32_t colour, int thick) {
  // The pen reaches from lo to hi around each point: thick 3 gives -1 to 1, while thick 2 gives 0
  // to 1, the extra pixel going right and down.
  const int lo = -(thick - 1) / 2, hi = thick / 2;
  picture_tool::walk_line(x0, y0, x1, y1, [&](int, int x, int y) {
    fill_rect(x + lo, y + lo, x + hi, y + hi, colour);
  });
}

void RgbSheet::paste_screen(const Machine& m, int x, int y, int scale) {
  std::vector<uint8_t> screen(320 * 200 * 3);
  m.screen_rgb(screen.data());
  for (int sy = 0; sy < 200; ++sy)
    for (int sx = 0; sx < 320; ++sx) {
      const uint8_t* p = &screen[(sy * 320 + sx) * 3];
      const uint32_t c = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
      fill_rect(x + sx * scale, y + sy * scale, x + sx * scale + scale - 1,
                y + sy * scale + scale - 1, c);
    }
}

bool RgbSheet::write_png(const std::string& path) const {
  return write_png_rgb(path, w, h, rgb.data());
}

int text_width(const std::string& text, int scale) {
  // Without this the formula would give -scale.
  if (text.empty()) return 0;
  return static_cast<int>(text.size()) * 5 * scale - scale;
}

void draw_text(RgbSheet& s, int x, int y, const std::string& text, uint32_t colour, int scale) {
  for (char ch : text) {
    const int glyph = picture_tool::small_glyph_for(ch);
    // A character without a glyph still moves x on, which keeps the drawing in step with
    // text_width.
    if (glyph >= 0) {
      const uint32_t rows = picture_tool::kSmallGlyphRows[glyph];
      for (int r = 0; r < 6; ++r) {
        const uint32_t bits = (rows >> (20 - 4 * r)) & 0xF;
        for (int c = 0; c < 4; ++c)
          if (bits & (8u >> c))
            s.fill_rect(x + c * scale, y + r * scale, x + c * scale + scale - 1,
                        y + r * scale + scale - 1, colour);
      }
    }
    x += 5 * scale;
  }
}

}  // namespace vex
