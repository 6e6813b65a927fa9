/*
 * Writes a packed RGB buffer to a new PNG file through libpng, with one shared exit for errors
 * raised while encoding.
 */
#include "vex/platform/png_write.h"

#include <png.h>

#include <cstdio>

namespace vex {

bool write_png_rgb(const std::string& path, int width, int height, const uint8_t* rgb) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  // A libpng error in the calls below jumps back here; f, png and info are not changed after this
  // point, so the clean-up can still use them.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    std::remove(path.c_str());
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows have no padding between them: at width 320, row 2 starts at byte 1,920.
  for (int y = 0; y < height; ++y) png_write_row(png, const_cast<png_bytep>(rgb + static_cast<size_t>(y) * width * 3));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes what stdio still buffers, so a full disk may show only here.
  return std::fclose(f) == 0;
}

}  // namespace vex
