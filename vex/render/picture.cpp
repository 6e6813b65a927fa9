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
[[gnu::always_inline]] inline void draw_rows(uint8_t* row, ptrdiff_t down, const uint8_t* src,
                                             int w, int rows, Row put_row) {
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

// The rows of both banks with no clipping at the sides, `kStep` bytes on per source byte (-1
// when mirrored): `even_rows` rows of the even bitmap from `first`, `odd_rows` of the odd one
// from `second`, each next row `down` bytes on. At phase 0 the right byte of every word is
// untouched, so only the left one is written (kPair false).
template <bool kPair, int kStep>
void draw_banks(uint8_t* first, uint8_t* second, ptrdiff_t down, const uint8_t* even,
                const uint8_t* odd, int w, int even_rows, int odd_rows, const ShiftEntry* table) {
  auto put_row = [table](uint8_t* d, const uint8_t* s, int n) {
    for (int k = 0; k < n; ++k) {
      if constexpr (kPair) {
        put_pair(d + kStep * k, table[s[k]]);
      } else {
        put(d + kStep * k, table[s[k]], 0);
      }
    }
  };
  draw_rows(first, down, even, w, even_rows, put_row);
  draw_rows(second, down, odd, w, odd_rows, put_row);
}

using BankDrawer = void (*)(uint8_t*, uint8_t*, ptrdiff_t, const uint8_t*, const uint8_t*, int, int,
                            int, const ShiftEntry*);
// Indexed [both bytes written][mirrored].
constexpr BankDrawer kBankDrawers[2][2] = {{draw_banks<false, 1>, draw_banks<false, -1>},
                                           {draw_banks<true, 1>, draw_banks<true, -1>}};

// Where a picture goes.
struct Placement {
  int w, h;
  int mirror_x;       // 1 when mirrored left to right
  int p;              // pixel phase of its left edge
  int first_col;      // word column of source byte 0
  int line0;          // view line of picture scanline 0
  int dir;            // 1, or -1 when flipped upside down
  bool clip_columns;  // over a side of the view
  const ShiftEntry* table;
};

// A picture standing over an edge of the view: each bank's rows clipped to the view's lines
// and, over a side, each byte to the view's columns.
inline void draw_clipped(ViewBuffer& view, const Placement& pl, const uint8_t* even,
                         const uint8_t* odd) {
  const int w = pl.w, h = pl.h, dir = pl.dir;
  const ptrdiff_t down = dir * 80;
  const int step = pl.mirror_x ? -1 : 1;
  uint8_t* firsts[2] = {view.even_bank, view.even_bank};
  const uint8_t* srcs[2] = {even, odd};
  int rows[2] = {0, 0};
  for (int bank = 0; bank < 2; ++bank) {
    // A bank's rows are every other view line, all of one parity.
    const int start = pl.line0 + dir * bank;
    int r0 = 0;
    int r1 = h;
    if (dir > 0) {
      if (start < 0) r0 = (1 - start) / 2;
      r1 = std::min(h, (kViewLines - start + 1) / 2);
    } else {
      r1 = start < 0 ? 0 : std::min(h, start / 2 + 1);
      if (start >= kViewLines) r0 = (start - kViewLines) / 2 + 1;
    }
    if (r0 >= r1) continue;
    firsts[bank] = view.row(start + dir * 2 * r0);
    srcs[bank] += r0 * w;
    rows[bank] = r1 - r0;
  }
  if (!pl.clip_columns) {
    kBankDrawers[pl.p != 0][pl.mirror_x](firsts[0] + pl.first_col, firsts[1] + pl.first_col, down,
                                         srcs[0], srcs[1], w, rows[0], rows[1], pl.table);
    return;
  }
  for (int bank = 0; bank < 2; ++bank) {
    uint8_t* line = firsts[bank];
    const uint8_t* src = srcs[bank];
    for (int r = 0; r < rows[bank]; ++r, src += w, line += down) {
      int col = pl.first_col;
      for (int k = 0; k < w; ++k, col += step) {
        const ShiftEntry& e = pl.table[src[k]];
        if (col >= 0 && col < 80) put(line + col, e, 0);
        if (col + 1 >= 0 && col + 1 < 80) put(line + col + 1, e, 1);
      }
    }
  }
}

// The rows of both banks of a picture wholly inside the view, `kWidth` bytes a row (0: the
// record's width), each next row kDown bytes on (-80 when flipped upside down).
template <int kWidth, bool kPair, int kStep, int kDown>
void draw_whole(uint8_t* first, uint8_t* second, const ShiftEntry* table, const PictureInfo& pi) {
  const int w = kWidth != 0 ? kWidth : pi.w;
  const int h = pi.h;
  auto put_row = [&](uint8_t* d, const uint8_t* s) {
    for (int k = 0; k < w; ++k) {
      if constexpr (kPair) {
        put_pair(d + kStep * k, table[s[k]]);
      } else {
        put(d + kStep * k, table[s[k]], 0);
      }
    }
  };
  const uint8_t* src = pi.even;
  for (int r = 0; r < h; ++r, src += w, first += kDown) put_row(first, src);
  src = pi.odd;
  for (int r = 0; r < h; ++r, src += w, second += kDown) put_row(second, src);
}

// The row drawers of one width, indexed [both bytes written][variant].
template <int kWidth>
constexpr PictureDrawer kWholeOfWidth[2 * 4] = {
    draw_whole<kWidth, false, 1, 80>,  draw_whole<kWidth, false, -1, 80>,
    draw_whole<kWidth, false, 1, -80>, draw_whole<kWidth, false, -1, -80>,
    draw_whole<kWidth, true, 1, 80>,   draw_whole<kWidth, true, -1, 80>,
    draw_whole<kWidth, true, 1, -80>,  draw_whole<kWidth, true, -1, -80>};

// Those of the common narrow pictures unroll their rows; the others loop over the width.
inline const PictureDrawer* drawers_of_width(int w) {
  switch (w) {
    case 1:
      return kWholeOfWidth<1>;
    case 2:
      return kWholeOfWidth<2>;
    case 3:
      return kWholeOfWidth<3>;
    case 4:
      return kWholeOfWidth<4>;
    default:
      return kWholeOfWidth<0>;
  }
}

constexpr uint32_t picture_id(uint16_t block, uint16_t picture) {
  return block | static_cast<uint32_t>(picture) << 16;
}

// The record of the picture at header offset `picture` of a data block; null bitmaps (and a
// room that no placement fits) when its header is bad.
PictureInfo read_picture(const uint8_t* data, uint32_t size, uint16_t block, uint16_t picture) {
  PictureInfo pi{
      nullptr, nullptr, shift_row(0, 0, 0), kWholeOfWidth<0>, picture_id(block, picture), 0, 0,
      -1,      -1};
  if (static_cast<uint32_t>(picture) + kPictureHeaderBytes > size) return pi;
  const uint8_t* const header = data + picture;
  const uint32_t even = block_word(header, kPicEvenRows);
  const uint32_t odd = block_word(header, kPicOddRows);
  const int w = block_word(header, kPicWidth);
  const int h = block_word(header, kPicRows);
  const uint32_t bytes = static_cast<uint32_t>(w) * static_cast<uint32_t>(h);
  if (w == 0 || h == 0 || even + bytes > size || odd + bytes > size) return pi;
  pi.even = data + even;
  pi.odd = data + odd;
  pi.table = shift_row(block_word(header, kPicTransparent) & 3, 0, 0);
  pi.drawers = drawers_of_width(w);
  pi.w = static_cast<uint16_t>(w);
  pi.h = static_cast<uint16_t>(h);
  pi.col_room = 79 - w;
  pi.line_room = kViewLines - 2 * h;
  return pi;
}

// Where a picture goes, for one over an edge of the view or wholly off it.
[[gnu::noinline]] void draw_at_edge(ViewBuffer& view, int y, int x, const PictureInfo& pi, int v) {
  if (pi.even == nullptr) return;
  const int w = pi.w, h = pi.h;
  const int mirror_x = v & 1;          // MirrorX, MirrorXY
  const bool mirror_y = (v & 2) != 0;  // MirrorY, MirrorXY

  // Horizontal placement: the anchor is the picture's centre; a mirrored picture starts one
  // byte column further right. Source byte k lands on the word at column first_col + k (minus
  // k when mirrored), so the bytes written are lo .. lo + w.
  const int left = x - 2 * w;
  const int c0 = left >> 2;  // floor, also for pictures starting left of the view
  const int p = left & 3;
  const int lo = c0 + mirror_x;
  if (lo >= 80 || lo + w < 0) return;  // wholly off a side of the view
  const bool clip_columns = lo < 0 || lo + w >= 80;
  const ShiftEntry* table = pi.table + ((mirror_x * 4 + p) << 8);
  const int first_col = mirror_x ? c0 + w : c0;

  // Vertical placement of picture scanline s: line0 + dir * s.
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
  draw_clipped(view, {w, h, mirror_x, p, first_col, line0, dir, clip_columns, table}, pi.even,
               pi.odd);
}

// A picture drawn into the view from its record; every picture comes here. The placement of
// draw_at_edge, for a picture whose every byte and line is in the view: its leftmost byte
// column lo at 0 .. 79 - w and its top line at 0 .. kViewLines - 2h.
[[gnu::always_inline]] inline void draw_in_view(ViewBuffer& view, int y, int x,
                                                const PictureInfo& pi, Variant variant) {
  const int v = static_cast<int>(variant) & 3;
  const int w = pi.w, h = pi.h;
  const int mirror_x = v & 1;
  const int left = x - 2 * w;
  const int c0 = left >> 2;
  const int lo = c0 + mirror_x;
  // Flipped, scanline 0 is the line next to y + h / 2 in the other bank (yb ^ 1) and the
  // picture runs up from it.
  const int line0 = (v & 2) ? (y + h / 2) ^ 1 : y - h / 2;
  const int top = (v & 2) ? line0 - (2 * h - 1) : line0;
  if (lo < 0 || lo > pi.col_room || top < 0 || top > pi.line_room) {
    draw_at_edge(view, y, x, pi, v);
    return;
  }
  const int p = left & 3;
  // The tables run [mirrored][phase][source byte] from the record's.
  const ShiftEntry* table = pi.table + ((mirror_x * 4 + p) << 8);
  const int first_col = mirror_x ? c0 + w : c0;
  const int dir = (v & 2) ? -1 : 1;
  // Both banks start on the picture's first two lines; each row is 80 bytes on from the last
  // (back when the picture is flipped). At phase 0 the right byte of every word is untouched.
  pi.drawers[(p != 0) * 4 + v](view.row(line0) + first_col, view.row(line0 + dir) + first_col,
                               table, pi);
}

struct PictureInfos {
  PictureInfo info[kPictureInfos];
};

// Every level of every picture-set entry; the generated tables it reads are
// constant-initialised, so they are there before it.
const PictureInfos& make_picture_infos() {
  static PictureInfos infos{};
  // A record no level table fills stands for no block, so no reference matches it.
  for (PictureInfo& pi : infos.info) pi = read_picture(nullptr, 0, 0xFFFF, 0xFFFF);
  int entries = 0;
  for (const PictureSet& ps : picture_sets) entries = std::max(entries, ps.first + ps.count);
  for (int e = 0; e < std::min(entries, kMaxPictureSetEntries); ++e) {
    const PictureSetEntry& se = picture_set_entries[e];
    if (se.block >= picture_block_count) continue;
    for (int level = 0; level < kLevels; ++level) {
      const PictureBlock& b = picture_blocks[se.block];
      const uint16_t picture = block_word(b.data, se.level_table + 2u * level);
      infos.info[e * kLevels + level] = read_picture(b.data, b.size, se.block, picture);
    }
  }
  return infos;
}

}  // namespace

const ShiftEntry& shift_entry(int transparent, int mirrored, int phase, uint8_t b) {
  return shift_row(transparent & 3, mirrored & 1, phase & 3)[b];
}

// Before picture_refs, which is filled from picture_of.
const PictureInfo* const picture_infos = make_picture_infos().info;

PictureRef picture_of(PictureSetId set, int rotation, int level) {
  const PictureSet& ps = picture_sets[set];
  const int entry = ps.first + rotation % ps.count;
  const PictureSetEntry& e = picture_set_entries[entry];
  const uint8_t* data = picture_blocks[e.block].data;
  const uint16_t info = entry < kMaxPictureSetEntries
                            ? static_cast<uint16_t>(entry * kLevels + (level & 15))
                            : kNoPictureInfo;
  return {e.block, block_word(data, e.level_table + 2u * static_cast<uint32_t>(level & 15)), info};
}

namespace {

PictureRefs make_picture_refs() {
  PictureRefs r{};
  for (int s = 0; s < kPictureSetCount; ++s)
    for (int rot = 0; rot < kRefRotations; ++rot)
      for (int level = 0; level < 16; ++level)
        r.ref[s][rot][level] = picture_of(static_cast<PictureSetId>(s), rot, level);
  return r;
}

}  // namespace

// The generated tables it reads are constant-initialised, so they are there before it.
const PictureRefs picture_refs = make_picture_refs();

void draw_set_picture(Game& g, int16_t y, int16_t x, PictureSetId set, int index, Variant variant) {
  draw_picture_ref(g, y, x, picture_of(set, 0, index), variant);
}

void draw_picture(Game& g, int16_t y, int16_t x, uint16_t block, uint16_t picture,
                  Variant variant) {
  if (block >= picture_block_count) return;
  const PictureBlock& b = picture_blocks[block];
  draw_in_view(g.view, y, x, read_picture(b.data, b.size, block, picture), variant);
}

void draw_picture_ref(Game& g, int16_t y, int16_t x, PictureRef ref, Variant variant) {
  if (ref.info < kPictureInfos) {
    const PictureInfo& pi = picture_infos[ref.info];
    if (pi.id == picture_id(ref.block, ref.picture)) {
      draw_in_view(g.view, y, x, pi, variant);
      return;
    }
  }
  draw_picture(g, y, x, ref.block, ref.picture, variant);
}

void draw_picture_data(ViewBuffer& view, int16_t y, int16_t x, const uint8_t* data, uint32_t size,
                       uint16_t picture, Variant variant) {
  draw_in_view(view, y, x, read_picture(data, size, 0, picture), variant);
}

}  // namespace vex
