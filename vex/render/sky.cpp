#include "vex/render/sky.h"

#include <algorithm>
#include <cstring>

#include "vex/game.h"
#include "vex/platform/display.h"
#include "vex/render/fixmath.h"
#include "vex/render/polyfill.h"
#include "vex/render/wide.h"

namespace vex {

namespace {

constexpr uint16_t kCloudBase = 10000;  // 10000..10999 inside cloud
constexpr uint16_t kCloudTop = 11000;   // from here up the ground is a white cloud floor
constexpr int kSteepPitch = 140;        // about 49 degrees: the horizon is out of view
constexpr int64_t kLastColumn = 319;

uint32_t magnitude(Fix32 f) { return f & ~kFixSign; }
bool negative(Fix32 f) { return (f & kFixSign) != 0; }

uint16_t left_pattern(const RenderWork& w) {
  return static_cast<uint16_t>((0xAAAA ^ w.swap_mask ^ w.invert_mask) | w.haze);
}
uint16_t right_pattern(const RenderWork& w) {
  return static_cast<uint16_t>((0x5555 ^ w.swap_mask ^ w.invert_mask) | w.haze);
}
uint16_t edge_pattern(const RenderWork& w, int k) {
  return static_cast<uint16_t>((kHorizonEdgeWords[k & 7] ^ w.swap_mask ^ w.invert_mask) | w.haze);
}

// The whole view in one colour: straight into the buffer from the cloud base up, otherwise
// through the default run that every row head points to.
void set_whole_view(Game& g, uint8_t pattern) {
  if (g.s.aircraft.altitude >= kCloudBase) {
    fill_view_buffer(g, pattern & 3);
    return;
  }
  RowRun& run = g.render.runs[kDefaultRun];
  run.full = run.edge = static_cast<uint16_t>(pattern * 0x0101);
  if (g.render.paint_direct) {
    // What the default run writes out: every byte of every row the pattern.
    std::memset(g.view.even_bank, pattern, kViewBankBytes);
    std::memset(g.view.odd_bank, pattern, kViewBankBytes);
  }
}

// Forty words of the left colour followed by forty of the right: the words from 40 - q on are
// a row with q words of the left colour, the rest right (before the edge word goes in).
struct RowTemplate {
  uint16_t words[2 * kViewWords];
  RowTemplate(uint16_t left, uint16_t right) {
    // Eight words at a time.
    using Words8 = uint16_t __attribute__((vector_size(16)));
    const uint16_t l = memory_order(left), r = memory_order(right);
    const Words8 lefts = {l, l, l, l, l, l, l, l}, rights = {r, r, r, r, r, r, r, r};
    for (int c = 0; c < kViewWords; c += 8) {
      std::memcpy(words + c, &lefts, 16);
      std::memcpy(words + kViewWords + c, &rights, 16);
    }
  }
  // One view row of 40 stored words: left up to word q - 1, `edge` at q (0..39), right after it
  // (q = 40: the whole row left).
  template <int W = 16>
  void write(uint8_t* dst, int q, uint16_t edge) const {
    copy_row80<W>(dst, reinterpret_cast<const uint8_t*>(words + kViewWords - q));
    if (q < kViewWords) store_word(dst, q, edge);
  }
};

// What one bank's rows are made from this frame, read before any row or node is written: the
// two colours, the eight edge words and each row's crossing column.
struct HorizonRows {
  uint16_t left, right;
  uint16_t edges[8];
  uint16_t crossing[55];
  HorizonRows(const RenderWork& w, int bank) : left(left_pattern(w)), right(right_pattern(w)) {
    for (int k = 0; k < 8; ++k) edges[k] = edge_pattern(w, k);
    std::memcpy(crossing, w.horizon_x[bank & 1], sizeof crossing);
  }
};

// Advances a crossing column (16.16) by one scanline; once it leaves the view it stays at
// the edge for the rest of the frame.
void advance(int64_t* x, int64_t* m, bool backwards) {
  if (backwards) {
    *x -= *m;
    if (*x < 0) *x = 0, *m = 0;
  } else {
    *x += *m;
    if ((*x >> 16) > kLastColumn) *x = kLastColumn << 16, *m = 0;
  }
}

}  // namespace

Angle16 clamp_sky_roll(Angle16 r) {
  if (r >= 0xFFFB) return 0xFFFA;
  if (r >= 0x3E80 && r <= 0x3FFF) return 0x3E00;
  if (r >= 0x4000 && r <= 0x417F) return 0x4200;
  if (r >= 0xBE80 && r <= 0xBFFF) return 0xBE00;
  if (r >= 0xC000 && r <= 0xC17F) return 0xC200;
  return r;
}

void draw_sky(Game& g) {
  const OwnAircraft& a = g.s.aircraft;
  RenderWork& w = g.render;
  const Angle16 r = clamp_sky_roll(static_cast<Angle16>(a.roll));

  // Whole-view cases, in this order.
  if (g.s.weapons.impact_delay & 1) return set_whole_view(g, 0xFF);  // bomb impact flash
  if (a.altitude >= kCloudBase && a.altitude < kCloudTop) return set_whole_view(g, 0xFF);
  w.haze = a.altitude >= kCloudTop ? 0x5555 : 0;
  const int pitch = a.pitch;
  if (pitch >= 0 && (pitch == 256 || (pitch & 0xFF) >= kSteepPitch))
    return set_whole_view(g, static_cast<uint8_t>(0xAA | (w.haze & 0xFF)));
  if (pitch < 0 && (pitch == -256 || -pitch >= kSteepPitch)) return set_whole_view(g, 0x55);

  // Height of the horizon at the boresight: 128 x tan(pitch), stretched by 1/cos(roll).
  const int p = (pitch < 0 ? -pitch : pitch) & 0xFF;
  const uint32_t t = magnitude(tan16(static_cast<Angle16>(p * 64))) * 128;
  const uint32_t k = magnitude(cos16(r));
  const uint32_t k_fraction = k & 0xFFFF;
  int32_t d = (k < kFixOne && k_fraction != 0) ? int32_t(t / k_fraction) : int32_t(t >> 16);
  if (g.s.flight.inverted == 0xFF) d = -d;
  const int32_t y0 = pitch >= 0 ? 50 - d : 50 + d;

  // Slope. When the line falls to the left the crossing is walked from the right and the
  // colours exchanged.
  uint32_t slope = magnitude(tan16(r));
  if (negative(tan16(r))) {
    w.swap_mask = 0xFFFF;
    slope = magnitude(tan16(static_cast<Angle16>(0x4000 - (r & 0x3FFF))));
  } else {
    w.swap_mask = 0;
  }
  w.invert_mask = g.s.flight.inverted == 0xFF ? 0xFFFF : 0;
  const bool swapped = w.swap_mask != 0;
  const int32_t h = static_cast<int32_t>((uint64_t(160) * slope) >> 16);
  int32_t y_edge = y0 - h;

  // Columns per scanline. A level line (roll 0, and the mirrored 180 degrees, where the
  // tangent would be taken at the pole) crosses the whole width at once.
  int64_t m;
  if (swapped) m = magnitude(tan16(static_cast<Angle16>(r & 0x3FFF)));
  else if ((r & 0x7FFF) == 0) m = kLastColumn << 16;
  else m = magnitude(tan16(static_cast<Angle16>(0x4000 - (r & 0x3FFF))));

  int64_t x_start = 0;
  if (y_edge < 0) {
    x_start = std::min<int64_t>(kLastColumn, (int64_t(-y_edge) * m) >> 16);
    y_edge = 0;
  }
  const int64_t top_x = swapped ? kLastColumn - x_start : x_start;

  // Scanline pairs above the horizon, then the pairs it crosses.
  const int first_pair = std::min<int32_t>(y_edge & ~1, 110) / 2;
  for (int i = 0; i < first_pair; ++i)
    w.horizon_x[0][i] = w.horizon_x[1][i] = static_cast<uint16_t>(top_x);
  int64_t x = top_x << 16;
  for (int i = first_pair; i < 55; ++i) {
    advance(&x, &m, swapped);
    w.horizon_x[0][i] = static_cast<uint16_t>(x >> 16);
    advance(&x, &m, swapped);
    w.horizon_x[1][i] = static_cast<uint16_t>(x >> 16);
  }

  if (a.altitude >= kCloudBase) {
    fill_rows_from_horizon(g, 0);
    fill_rows_from_horizon(g, 1);
  } else if (w.paint_direct) {
    paint_rows_from_horizon(g, 0);
    paint_rows_from_horizon(g, 1);
  } else {
    seed_runs_from_horizon(g, 0);
    seed_runs_from_horizon(g, 1);
  }
}

void seed_runs_from_horizon(Game& g, int bank) {
  RenderWork& w = g.render;
  const HorizonRows h(w, bank);
  const uint16_t left = h.left, right = h.right;
  const uint16_t* const edges = h.edges;
  const uint16_t* const crossing = h.crossing;
  RowRun* const runs = w.runs;
  uint16_t next = w.pool_next;
  for (int i = 0; i < 55; ++i) {
    const int y = 2 * i + (bank & 1);
    const int x = crossing[i];
    const int q = std::min(x >> 3, 39);
    const int k = x & 7;
    // Out of nodes the row keeps the default run (a first node taken stays taken).
    if (next >= kRunNodeCount) {
      w.row_heads[y] = kDefaultRun;
      continue;
    }
    const uint16_t first = next++;
    uint16_t second = kNoRun;
    if (q < 39) {
      if (next >= kRunNodeCount) {
        w.row_heads[y] = kDefaultRun;
        continue;
      }
      second = next++;
      runs[second] = RowRun{kNoRun, 39, right, right};
    }
    runs[first] =
        RowRun{second, static_cast<uint8_t>(q), left, (q == 0 && k == 0) ? right : edges[k]};
    w.row_heads[y] = first;
  }
  w.pool_next = next;
}

namespace {

template <int W>
[[gnu::always_inline]] inline void paint_rows(Game& g, int bank) {
  RenderWork& w = g.render;
  // At column 0 the seeding takes the right colour for the first edge word.
  const HorizonRows h(w, bank);
  const uint16_t left = h.left, right = h.right;
  const uint16_t* const edges = h.edges;
  const uint16_t* const crossing = h.crossing;
  const RowRun default_run = w.runs[kDefaultRun];
  const RowTemplate colours(left, right);
  uint8_t* const rows = g.view.bank(bank & 1);
  uint16_t next = w.pool_next;
  if (next + 2 * 55 <= kRunNodeCount) {
    // Room for two nodes a row: no row can fall back on the default run.
    for (int i = 0; i < 55; ++i) {
      const int x = crossing[i];
      const int q = std::min(x >> 3, 39);
      next = static_cast<uint16_t>(next + (q < 39 ? 2 : 1));
      colours.template write<W>(rows + i * 80, q, x == 0 ? right : edges[x & 7]);
    }
    w.pool_next = next;
    return;
  }
  for (int i = 0; i < 55; ++i) {
    uint8_t* dst = rows + i * 80;
    const int x = crossing[i];
    const int q = std::min(x >> 3, 39);
    // The nodes the seeding would take, and the default run where it would run out of them.
    const int nodes = q < 39 ? 2 : 1;
    if (next + nodes > kRunNodeCount) {
      if (next < kRunNodeCount) ++next;
      const RowTemplate fallback(default_run.full, default_run.full);
      fallback.template write<W>(dst, 39, default_run.edge);
      continue;
    }
    next = static_cast<uint16_t>(next + nodes);
    colours.template write<W>(dst, q, x == 0 ? right : edges[x & 7]);
  }
  w.pool_next = next;
}

template <int W>
[[gnu::always_inline]] inline void fill_rows(Game& g, int bank) {
  const HorizonRows h(g.render, bank);
  const RowTemplate colours(h.left, h.right);
  uint8_t* const rows = g.view.bank(bank & 1);
  for (int i = 0; i < 55; ++i) {
    const int x = h.crossing[i];
    colours.template write<W>(rows + i * 80, std::min(x >> 3, kViewWords), h.edges[x & 7]);
  }
}

VEX_TARGET_AVX2 void paint_rows_avx2(Game& g, int bank) { paint_rows<32>(g, bank); }
VEX_TARGET_AVX2 void fill_rows_avx2(Game& g, int bank) { fill_rows<32>(g, bank); }

}  // namespace

void paint_rows_from_horizon(Game& g, int bank) {
  if (cpu_has_avx2()) {
    paint_rows_avx2(g, bank);
  } else {
    paint_rows<16>(g, bank);
  }
}

void fill_rows_from_horizon(Game& g, int bank) {
  if (cpu_has_avx2()) {
    fill_rows_avx2(g, bank);
  } else {
    fill_rows<16>(g, bank);
  }
}

}  // namespace vex
