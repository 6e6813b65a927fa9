/*
 * Saves a canvas through libpng as an 8-bit palette image, one row at a time, enlarging by
 * repeating pixels. Failures to open, encode or close the file all come back as false.
 */
#include "tools/picture_png.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace picture_tool {

bool write_canvas_png(const std::string& path, const Canvas& c, const Palette& palette, int scale) {
  if (scale < 1) scale = 1;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports an error by jumping back to this setjmp, which then returns non-zero, so later
  // failures also end in this cleanup.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  const int w = kWidth * scale;
  const int h = kHeight * scale;
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[4];
  for (int i = 0; i < 4; ++i) {
    colours[i].red = static_cast<png_byte>(palette[i] >> 16);
    colours[i].green = static_cast<png_byte>(palette[i] >> 8);
    colours[i].blue = static_cast<png_byte>(palette[i]);
  }
  png_set_PLTE(png, info, colours, 4);
  png_set_compression_level(png, 9);
  png_write_info(png, info);
  std::vector<png_byte> row(w);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Integer division repeats pixels: at scale 2, output columns 0 and 1 both read canvas
      // column 0.
      const uint8_t p = c.px[y / scale][x / scale];
      row[x] = p == kView ? 0 : p;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Buffered data may reach the disk only here, so a failed close is a failed write.
  return std::fclose(f) == 0;
}

}  // namespace picture_tool
