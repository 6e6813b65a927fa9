/*
 * Turns a picture set's source into one data block that holds its level tables and pictures.
 * build_set prepares the drawings, then for each rotation and level that is not an alias takes a
 * hand picture, a frame or a scaled drawing, adds outline and mark where the set asks for them,
 * and passes the raster through encode to Block::add_picture. The offset that comes back goes into
 * the rotation's table, whose space was reserved at the front of the block. Offsets count from the
 * block's start and are stored in 16 bits, low byte first.
 */
#include "tools/sprite_encode.h"

#include <cmath>
#include <map>
#include <tuple>

#include "tools/sprite_model.h"
#include "tools/sprite_raster.h"

namespace sprite_tool {

// Picture bytes: header then even and odd bitmaps.
std::vector<uint8_t> encode(const Raster& r, int transparent) {
  std::vector<uint8_t> bytes;
  const int w = r.w, h = r.h;
  auto word = [&](int v) {
    bytes.push_back(static_cast<uint8_t>(v & 0xFF));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
  };
  // Left zero so that equal pictures have equal bytes wherever they end up, which add_picture
  // relies on to find duplicates.
  word(0);  // even_rows and odd_rows are patched when placed
  word(0);
  word(w);
  word(h);
  word(transparent);
  for (int bank = 0; bank < 2; ++bank)
    for (int row = 0; row < h; ++row)
      for (int b = 0; b < w; ++b) {
        int v = 0;
        for (int i = 0; i < 4; ++i) {
          int c = r.at(b * 4 + i, 2 * row + bank);
          if (c < 0) c = transparent;
          // The leftmost pixel goes into the top two bits: pixels 1, 0, 2, 3 make 0x4B.
          v |= c << (6 - 2 * i);
        }
        bytes.push_back(static_cast<uint8_t>(v));
      }
  return bytes;
}

uint16_t Block::add_picture(std::vector<uint8_t> pic) {
  if (auto it = known.find(pic); it != known.end()) return it->second;
  const size_t at = data.size();
  const int w = pic[4] | (pic[5] << 8), h = pic[6] | (pic[7] << 8);
  const size_t even = at + vex::kPictureHeaderBytes, odd = even + static_cast<size_t>(w) * h;
  std::vector<uint8_t> placed = pic;
  placed[0] = static_cast<uint8_t>(even & 0xFF);
  placed[1] = static_cast<uint8_t>(even >> 8);
  placed[2] = static_cast<uint8_t>(odd & 0xFF);
  placed[3] = static_cast<uint8_t>(odd >> 8);
  data.insert(data.end(), placed.begin(), placed.end());
  if (data.size() > 0xFFFF) fail("block", "a picture set needs more than 64 KiB");
  // The key is the picture before its offsets were filled in; the placed bytes would not match a
  // later copy.
  known[pic] = static_cast<uint16_t>(at);
  return static_cast<uint16_t>(at);
}

namespace {

Raster from_hand(const HandPicture& hp) {
  Raster r;
  r.w = hp.w;
  r.h = hp.h;
  r.px = hp.pixels;
  return r;
}

// A drawing ready to sample: stars expanded, depth planes found, its extent at level 0.
struct Prepared {
  std::vector<Shape> shapes;
  Extent base;
};

Prepared prepare(const std::vector<Shape>& in) {
  Prepared p;
  p.shapes = expand(in);
  depth_planes(p.shapes);
  p.base = extent(p.shapes, Transform{});
  return p;
}

const HandPicture* hand_picture(const SetSource& set, int level, int rot) {
  // A picture for this very rotation goes before one for the whole level.
  if (auto it = set.hand_rot.find({level, rot}); it != set.hand_rot.end()) return &it->second;
  if (auto it = set.hand.find(level); it != set.hand.end()) return &it->second;
  return nullptr;
}

}  // namespace

Block build_set(const SetSource& set) {
  Block block;
  // Level tables first, filled in as the pictures are placed.
  block.data.assign(static_cast<size_t>(set.rotations) * vex::kLevelTableBytes, 0);
  // The drawing of each level: the main one, or the far drawing that starts at or before it.
  const Prepared main_drawing = prepare(set.shapes);
  std::map<int, Prepared> far;
  for (const auto& [from, d] : set.far) far[from] = prepare(d.shapes);
  auto drawing_for = [&](int level) -> const Prepared& {
    const Prepared* p = &main_drawing;
    // The map runs in rising order, so the last match wins: with far drawings from 6 and 10, level
    // 8 gets the one from 6.
    for (const auto& [from, d] : far)
      if (from <= level) p = &d;
    return *p;
  };
  const auto [w0, h0] = set.levels[0];
  const int margin = set.outline >= 0 ? 1 : 0;

  for (int rot = 0; rot < set.rotations; ++rot) {
    const double angle = rot * 30.0 * kPi / 180.0;
    std::array<uint16_t, vex::kLevels> table{};
    for (int level = 0; level < vex::kLevels; ++level) {
      if (set.aliases.count(level)) continue;
      const auto [lw, lh] = set.levels[level];
      const HandPicture* hand = hand_picture(set, level, rot);
      const bool plain = lh < set.dither_min_rows;
      Raster r;
      if (hand) {
        r = from_hand(*hand);
      } else if (auto fr = set.frames.find(level); fr != set.frames.end()) {
        Transform t;
        t.c = std::cos(angle);
        t.s = std::sin(angle);
        const std::vector<Shape> f = expand(fr->second);
        int w = lw, h = lh;
        if (rot > 0) std::tie(w, h) = box_for(extent(f, t), margin);
        r = rasterise(f, t, w, h, plain);
      } else {
        const Prepared& d = drawing_for(level);
        if (d.shapes.empty()) fail(set.name, "no shapes for level " + std::to_string(level));
        // Scale the level-0 drawing to this level's box, keeping it inside the picture.
        Transform t;
        t.sx = static_cast<double>(lw) / w0;
        t.sy = static_cast<double>(lh) / h0;
        auto shrink = [&](double have, double room) {
          // Only ever shrinks: 20 pixels in a room of 16 give 0.8. With no extent or no room the
          // scale stays.
          return have > 1e-9 && room > 0 ? std::min(1.0, room / have) : 1.0;
        };
        t.sx *= std::min(shrink(d.base.left * t.sx, 2.0 * lw - margin),
                         shrink(d.base.right * t.sx, 2.0 * lw - margin));
        // The anchor has lh / 2 scanlines above it and the rest below: 5 rows give 2 above and 8
        // below, less the margin.
        t.sy *= std::min(shrink(d.base.up * t.sy, lh / 2 - margin),
                         shrink(d.base.down * t.sy, 2 * lh - lh / 2 - margin));
        t.c = std::cos(angle);
        t.s = std::sin(angle);
        int w = lw, h = lh;
        if (rot > 0) std::tie(w, h) = box_for(extent(d.shapes, t), margin);
        r = rasterise(d.shapes, t, w, h, plain);
      }
      // Hand pictures get no outline, but the mark step below applies to them too.
      if (set.outline >= 0 && r.h >= set.outline_min_rows && !hand) add_outline(r, set.outline);
      if (set.mark >= 0) add_mark(r, set.mark);
      table[level] = block.add_picture(encode(r, set.transparent));
    }
    // Runs after this rotation's drawn levels are placed, so an alias may name a higher level. An
    // alias of an alias is refused, as its entry might not be filled yet.
    for (auto [level, from] : set.aliases) {
      if (set.aliases.count(from)) fail(set.name, "alias of an alias");
      table[level] = table[from];
    }
    const size_t at = static_cast<size_t>(rot) * vex::kLevelTableBytes;
    for (int level = 0; level < vex::kLevels; ++level) {
      block.data[at + 2 * level] = static_cast<uint8_t>(table[level] & 0xFF);
      block.data[at + 2 * level + 1] = static_cast<uint8_t>(table[level] >> 8);
    }
    block.level_tables.push_back(static_cast<uint16_t>(at));
  }
  return block;
}

}  // namespace sprite_tool
