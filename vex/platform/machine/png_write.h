// Writing 8-bit RGB PNG files (screenshots, picture sheets).
#pragma once

#include <cstdint>
#include <string>

namespace vex {

bool write_png_rgb(const std::string& path, int width, int height, const uint8_t* rgb);

enum class PngWrite { Written, Exists, Failed };
// Writes only if no file of that name exists yet (created exclusively, never overwriting).
PngWrite write_png_rgb_new(const std::string& path, int width, int height, const uint8_t* rgb);

}  // namespace vex
