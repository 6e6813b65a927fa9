/*
 * Enlarges a 320 x 200 screen by repeating its pixels and saves the result as a PNG, reporting a
 * failed write on stderr.
 */
#include "tools/screen_png.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "vex/platform/machine/png_write.h"

namespace vex {

bool write_screen_png(const Machine& m, const std::string& path, int sx, int sy) {
  std::vector<uint8_t> rgb(320 * 200 * 3), out(static_cast<size_t>(320 * sx) * 200 * sy * 3);
  m.screen_rgb(rgb.data());
  // Integer division picks the source pixel: with sx = 2, columns 4 and 5 both read screen column
  // 2.
  for (int y = 0; y < 200 * sy; ++y)
    for (int x = 0; x < 320 * sx; ++x)
      for (int c = 0; c < 3; ++c)
        out[(static_cast<size_t>(y) * 320 * sx + x) * 3 + c] =
            rgb[((y / sy) * 320 + x / sx) * 3 + c];
  const bool ok = write_png_rgb(path, 320 * sx, 200 * sy, out.data());
  if (!ok) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return ok;
}

}  // namespace vex
