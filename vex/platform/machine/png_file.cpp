// Opening the file of a PNG picture: overwriting, or only as a new file. The encoder writes it.
#include <cerrno>
#include <cstdio>

#include "vex/platform/machine/png_encode.h"
#include "vex/platform/machine/png_write.h"

namespace vex {

bool write_png_rgb(const std::string& path, int width, int height, const uint8_t* rgb) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  return png_write_to(f, path, width, height, rgb);
}

PngWrite write_png_rgb_new(const std::string& path, int width, int height, const uint8_t* rgb) {
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "wbx");
  if (!f) return errno == EEXIST ? PngWrite::Exists : PngWrite::Failed;
  return png_write_to(f, path, width, height, rgb) ? PngWrite::Written : PngWrite::Failed;
}

}  // namespace vex
