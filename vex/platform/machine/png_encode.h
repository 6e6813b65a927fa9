// The encoder behind write_png_rgb: libpng's on the desktop, the stored-deflate one in the web
// build. Each build links exactly one.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace vex {

// Writes the picture to the open file `f` (named `path`) and closes it; removes the file on
// failure.
bool png_write_to(std::FILE* f, const std::string& path, int width, int height, const uint8_t* rgb);

}  // namespace vex
