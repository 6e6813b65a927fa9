// Writing 8-bit RGB PNG files (screenshots, picture sheets).
#pragma once

#include <cstdint>
#include <string>

namespace vex {

bool write_png_rgb(const std::string& path, int width, int height, const uint8_t* rgb);

}  // namespace vex
