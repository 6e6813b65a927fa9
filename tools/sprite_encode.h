// Packing pictures into a picture set's data block: the level tables of every rotation, then
// each distinct picture once (header, even bitmap, odd bitmap).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "tools/sprite_raster.h"
#include "tools/sprite_source.h"

namespace sprite_tool {

// Picture bytes: header then even and odd bitmaps.
std::vector<uint8_t> encode(const Raster& r, int transparent);

struct Block {
  std::vector<uint8_t> data;
  std::map<std::vector<uint8_t>, uint16_t> known;  // identical pictures share one header
  std::vector<uint16_t> level_tables;              // offset of each rotation's table

  // Places a picture (or finds an identical one) and returns its header offset.
  uint16_t add_picture(std::vector<uint8_t> pic);
};

// Draws every level and rotation of a set and packs them into its block.
Block build_set(const SetSource& set);

}  // namespace sprite_tool
