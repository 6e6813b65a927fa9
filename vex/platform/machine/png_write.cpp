#include "vex/platform/machine/png_encode.h"

#include <png.h>

#include <cerrno>
#include <cstdio>

#include "vex/platform/machine/output_file.h"

namespace vex {

namespace {

// libpng's own handlers print to stderr; the caller reports a failure once, itself.
void png_fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void png_warn(png_structp, png_const_charp) {}

}  // namespace

bool png_write_to(std::FILE* f, const std::string& path, int width, int height,
                  const uint8_t* rgb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_fail, png_warn);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    remove_partial(path);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    remove_partial(path);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(rgb + static_cast<size_t>(y) * width * 3));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // The last bytes are still in the stream's buffer: a full disk shows only at the flush.
  const bool flushed = std::fflush(f) == 0 && !std::ferror(f);
  if (std::fclose(f) != 0 || !flushed) {
    remove_partial(path);
    return false;
  }
  return true;
}

}  // namespace vex
