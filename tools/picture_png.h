// Writing a canvas as an indexed PNG, for looking at the artwork.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tools/picture_canvas.h"

namespace picture_tool {

using Palette = std::array<uint32_t, 4>;  // 0xRRGGBB for colours 0..3

constexpr Palette kMenuPalette = {0x000000, 0x00AAAA, 0xAA0000, 0xAAAAAA};
constexpr Palette kFlightPalette = {0x000000, 0x00AAAA, 0xAA5500, 0xAAAAAA};

// Window pixels (kView) are shown as colour 0. Each pixel becomes scale x scale.
bool write_canvas_png(const std::string& path, const Canvas& c, const Palette& palette, int scale);

}  // namespace picture_tool
