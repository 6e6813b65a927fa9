#include "vex/render/picture.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "vex/game.h"

namespace vex {

namespace {

constexpr int kShiftEntries = 4 * 2 * 4 * 256;

// Places the 4 pixels of b (reversed when mirrored) at pixel positions p..p+3 of a screen
// word; pixels of colour t stay out of both words.
constexpr ShiftEntry make_entry(int t, int mirrored, int p, int b) {
  ShiftEntry e{{0xFF, 0xFF}, {0, 0}};
  for (int i = 0; i < 4; ++i) {
    const int src = mirrored ? 3 - i : i;
    const int v = (b >> (6 - 2 * src)) & 3;
    if (v == t) continue;
    const int q = p + i;
    const int shift = 6 - 2 * (q & 3);
    e.mask[q >> 2] = static_cast<uint8_t>(e.mask[q >> 2] & ~(3 << shift));
    e.bits[q >> 2] = static_cast<uint8_t>(e.bits[q >> 2] | (v << shift));
  }
  return e;
}

constexpr std::array<ShiftEntry, kShiftEntries> make_shift_tables() {
  std::array<ShiftEntry, kShiftEntries> tables{};
  for (int t = 0; t < 4; ++t)
    for (int m = 0; m < 2; ++m)
      for (int p = 0; p < 4; ++p)
        for (int b = 0; b < 256; ++b)
          tables[((t * 2 + m) * 4 + p) * 256 + b] = make_entry(t, m, p, b);
  return tables;
}

// Precomputed once, at compile time: no per-pixel work remains at draw time.
constexpr std::array<ShiftEntry, kShiftEntries> kShiftTables = make_shift_tables();

inline const ShiftEntry* shift_row(int t, int mirrored, int p) {
  return &kShiftTables[((t * 2 + mirrored) * 4 + p) * 256];
}

inline void put(uint8_t* dst, const ShiftEntry& e, int k) {
  dst[0] = static_cast<uint8_t>((dst[0] & e.mask[k]) | e.bits[k]);
}

// Both bytes of an entry at once: each byte of the pair is masked and merged as put() does.
inline void put_pair(uint8_t* dst, const ShiftEntry& e) {
  uint16_t d, m, v;
  std::memcpy(&d, dst, 2);
  std::memcpy(&m, e.mask, 2);
  std::memcpy(&v, e.bits, 2);
  d = static_cast<uint16_t>((d & m) | v);
  std::memcpy(dst, &d, 2);
}

// The picture's rows one after another; the common narrow pictures get a row loop of their
// own width so the byte loop unrolls.
template <typename Row>
inline void draw_rows(uint8_t* row, ptrdiff_t down, const uint8_t* src, int w, int rows,
                      Row put_row) {
  switch (w) {
    case 1:
      for (int r = 0; r < rows; ++r, src += 1, row += down) put_row(row, src, 1);
      break;
    case 2:
      for (int r = 0; r < rows; ++r, src += 2, row += down) put_row(row, src, 2);
      break;
    case 3:
      for (int r = 0; r < rows; ++r, src += 3, row += down) put_row(row, src, 3);
      break;
    case 4:
      for (int r = 0; r < rows; ++r, src += 4, row += down) put_row(row, src, 4);
      break;
    default:
      for (int r = 0; r < rows; ++r, src += w, row += down) put_row(row, src, w);
  }
}

}  // namespace

const ShiftEntry& shift_entry(int transparent, int mirrored, int phase, uint8_t b) {
  return shift_row(transparent & 3, mirrored & 1, phase & 3)[b];
}

PictureRef picture_of(PictureSetId set, int rotation, int level) {
  const PictureSet& ps = picture_sets[set];
  const PictureSetEntry& e = picture_set_entries[ps.first + rotation % ps.count];
  const uint8_t* data = picture_blocks[e.block].data;
  return {e.block, block_word(data, e.level_table + 2u * static_cast<uint32_t>(level & 15))};
}

void draw_set_picture(Game& g, int16_t y, int16_t x, PictureSetId set, int index, Variant variant) {
  const PictureRef r = picture_of(set, 0, index);
  draw_picture(g, y, x, r.block, r.picture, variant);
}

void draw_picture(Game& g, int16_t y, int16_t x, uint16_t block, uint16_t picture,
                  Variant variant) {
  if (block >= picture_block_count) return;
  const PictureBlock& b = picture_blocks[block];
  draw_picture_data(g.view, y, x, b.data, b.size, picture, variant);
}

void draw_picture_data(ViewBuffer& view, int16_t y, int16_t x, const uint8_t* data, uint32_t size,
                       uint16_t picture, Variant variant) {
  if (static_cast<uint32_t>(picture) + kPictureHeaderBytes > size) return;
  const uint32_t even = block_word(data, picture + kPicEvenRows);
  const uint32_t odd = block_word(data, picture + kPicOddRows);
  const int w = block_word(data, picture + kPicWidth);
  const int h = block_word(data, picture + kPicRows);
  const int t = block_word(data, picture + kPicTransparent) & 3;
  const uint32_t bytes = static_cast<uint32_t>(w) * static_cast<uint32_t>(h);
  if (w == 0 || h == 0 || even + bytes > size || odd + bytes > size) return;

  const bool mirror_x = variant == Variant::MirrorX || variant == Variant::MirrorXY;
  const bool mirror_y = variant == Variant::MirrorY || variant == Variant::MirrorXY;

  // Horizontal placement: the anchor is the picture's centre; a mirrored picture starts one
  // byte column further right.
  const int left = x - 2 * w;
  const int c0 = left >> 2;  // floor, also for pictures starting left of the view
  const int p = left & 3;
  const ShiftEntry* table = shift_row(t, mirror_x ? 1 : 0, p);
  const int first_col = mirror_x ? c0 + w : c0;
  const int step = mirror_x ? -1 : 1;

  // Only with a margin on both sides is the whole picture taken to be inside the view.
  const int margin_limit = 319 - 8 * w;
  const bool fast = margin_limit > 0 && static_cast<uint16_t>(x - 4 * w) < margin_limit;

  // Vertical placement of picture scanline s.
  int line0;
  int dir;
  if (!mirror_y) {
    line0 = y - h / 2;
    dir = 1;
  } else {
    const int yb = y + h / 2;
    line0 = (yb & 1) == 0 ? yb + 1 : yb - 1;
    dir = -1;
  }

  // Lines line0 .. line0 + dir * (2h - 1) all in the view: no row needs clipping.
  const int last = line0 + dir * (2 * h - 1);
  const bool inside = std::min(line0, last) >= 0 && std::max(line0, last) < kViewLines;

  // A bank's rows are every other view line, all of one parity: each row is 80 bytes on from
  // the last (back when the picture is flipped), and only the rows inside the view are drawn.
  for (int bank = 0; bank < 2; ++bank) {
    const uint8_t* src = data + (bank == 0 ? even : odd);
    int r0 = 0;
    int r1 = h;
    const int start = line0 + dir * bank;
    if (!inside && dir > 0) {
      if (start < 0) r0 = (1 - start) / 2;
      r1 = std::min(h, (kViewLines - start + 1) / 2);
    } else if (!inside) {
      r1 = start < 0 ? 0 : std::min(h, start / 2 + 1);
      if (start >= kViewLines) r0 = (start - kViewLines) / 2 + 1;
    }
    if (r0 >= r1) continue;
    uint8_t* const base = view.row(start + dir * 2 * r0);
    uint8_t* const row = base + (fast ? first_col : 0);
    const ptrdiff_t down = dir * 80;
    src += r0 * w;
    const int rows = r1 - r0;
    if (fast && p == 0) {
      // p = 0 leaves the right byte of every word untouched: write the left one only.
      if (step > 0) {
        draw_rows(row, down, src, w, rows, [table](uint8_t* d, const uint8_t* s, int n) {
          for (int k = 0; k < n; ++k) put(d + k, table[s[k]], 0);
        });
      } else {
        draw_rows(row, down, src, w, rows, [table](uint8_t* d, const uint8_t* s, int n) {
          for (int k = 0; k < n; ++k) put(d - k, table[s[k]], 0);
        });
      }
    } else if (fast) {
      if (step > 0) {
        draw_rows(row, down, src, w, rows, [table](uint8_t* d, const uint8_t* s, int n) {
          for (int k = 0; k < n; ++k) put_pair(d + k, table[s[k]]);
        });
      } else {
        draw_rows(row, down, src, w, rows, [table](uint8_t* d, const uint8_t* s, int n) {
          for (int k = 0; k < n; ++k) put_pair(d - k, table[s[k]]);
        });
      }
    } else {
      uint8_t* line = base;
      for (int r = 0; r < rows; ++r, src += w, line += down) {
        int col = first_col;
        for (int k = 0; k < w; ++k, col += step) {
          const ShiftEntry& e = table[src[k]];
          if (col >= 0 && col < 80) put(line + col, e, 0);
          if (col + 1 >= 0 && col + 1 < 80) put(line + col + 1, e, 1);
        }
      }
    }
  }
}

}  // namespace vex
