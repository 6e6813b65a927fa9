#include "vex/render/polyfill.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "vex/game.h"
#include "vex/render/fixmath.h"

namespace vex {

namespace {

constexpr int kRows = 110;
constexpr int kNearPlane = 150;   // a vertex is in front when forward >= 150
constexpr int kNearWindow = 155;  // bisection stops once forward is in 150..154
constexpr int kBisections = 20;
constexpr int16_t kNoSpanLeft = 0x7FFF;  // an empty stretch: left past right
constexpr int16_t kNoSpanRight = -1;

// The two bits of pixel p (0 = leftmost) in a stored word: pixels 0..3 in the low byte,
// 4..7 in the high byte, each byte's leftmost pixel in its top bits.
constexpr uint16_t pixel_bits(int p) {
  return p < 4 ? uint16_t(0xC0 >> (2 * p)) : uint16_t((0xC0 >> (2 * (p - 4))) << 8);
}

struct PixelMasks {
  uint16_t before[8];
  uint16_t after[8];
};

constexpr PixelMasks make_masks() {
  PixelMasks m{};
  for (int k = 0; k < 8; ++k) {
    for (int p = 0; p < k; ++p) m.before[k] |= pixel_bits(p);
    for (int p = k + 1; p < 8; ++p) m.after[k] |= pixel_bits(p);
  }
  return m;
}

constexpr PixelMasks kMasks = make_masks();

// Where each view scanline starts in the view buffer.
struct RowOffsets {
  uint16_t at[kRows];
};
constexpr RowOffsets make_row_offsets() {
  RowOffsets r{};
  for (int y = 0; y < kRows; ++y)
    r.at[y] = static_cast<uint16_t>(
        ((y & 1) ? offsetof(ViewBuffer, odd_bank) : offsetof(ViewBuffer, even_bank)) +
        (y >> 1) * 80);
  return r;
}
constexpr RowOffsets kRowOffsets = make_row_offsets();

// Follows a scanline's list from `link` to the first run whose end_col is at least `col`.
// Returns the link that points to it, or nullptr if the list ends first (never for a well
// formed list, whose last run ends at column 39).
uint16_t* find_run(RenderWork& w, uint16_t* link, int col) {
  for (int guard = 0; guard <= kViewWords; ++guard) {
    uint16_t r = *link;
    if (r == kNoRun || r >= kRunNodeCount) return nullptr;
    if (w.runs[r].end_col >= col) return link;
    link = &w.runs[r].next;
  }
  return nullptr;
}

uint16_t base_word(const RowRun& s, int col) { return s.end_col == col ? s.edge : s.full; }

int32_t coord(ViewCoord c) { return c.sign ? -int32_t(c.mag) : int32_t(c.mag); }

ViewCoord to_coord(int32_t v) {
  return v < 0 ? ViewCoord{uint16_t(-v), 0x8000} : ViewCoord{uint16_t(v), 0};
}

bool in_front(const ViewPoint& p) { return coord(p.forward) >= kNearPlane; }

// The point where the edge from the inside end a to the outside end b meets the near plane,
// by halving the edge until forward lies in 150..154 (no division needed).
bool near_intersection(const ViewPoint& a, const ViewPoint& b, ClipVertex* out) {
  int32_t af = coord(a.forward), al = coord(a.lateral), av = coord(a.vertical);
  int32_t bf = coord(b.forward), bl = coord(b.lateral), bv = coord(b.vertical);
  int32_t mf = af, ml = al, mv = av;
  for (int i = 0; i < kBisections; ++i) {
    mf = (af + bf) >> 1;
    ml = (al + bl) >> 1;
    mv = (av + bv) >> 1;
    if (mf < kNearPlane) {
      bf = mf, bl = ml, bv = mv;
    } else if (mf >= kNearWindow) {
      af = mf, al = ml, av = mv;
    } else {
      break;
    }
  }
  ViewPoint m{to_coord(mf), to_coord(ml), to_coord(mv)};
  return project_point(m, &out->sx, &out->sy);
}

// One screen-edge stage: a vertex is inside when its coordinate on `axis` (0 = sx, 1 = sy)
// is >= limit (keep_above) or <= limit; intersections are placed on the line itself. Written
// into each of the four stages, so that each has its own side worked out.
[[gnu::always_inline]] inline int clip_screen(const ClipVertex* in, int count, ClipVertex* out,
                                              int axis, int limit, bool keep_above) {
  if (count <= 0 || count > kMaxClipVertices) return 0;
  auto along = [axis](const ClipVertex& v) -> int32_t { return axis == 0 ? v.sx : v.sy; };
  auto across = [axis](const ClipVertex& v) -> int32_t { return axis == 0 ? v.sy : v.sx; };
  auto inside = [&](const ClipVertex& v) {
    return keep_above ? along(v) >= limit : along(v) <= limit;
  };
  int n = 0;
  auto emit = [&](int32_t a, int32_t c) {
    if (n >= kClipListSize) return;
    out[n].sx = static_cast<int16_t>(axis == 0 ? a : c);
    out[n].sy = static_cast<int16_t>(axis == 0 ? c : a);
    ++n;
  };
  // P is the previous vertex, Q the current one; the crossing lies between them, so the
  // interpolated coordinate stays within 16 bits. Signed division truncates toward zero.
  auto cross = [&](const ClipVertex& p, const ClipVertex& q) {
    int64_t num = int64_t(limit - along(p)) * (across(q) - across(p));
    emit(limit, across(p) + int32_t(num / (along(q) - along(p))));
  };
  if (inside(in[0])) emit(along(in[0]), across(in[0]));
  for (int i = 1; i < count; ++i) {
    const ClipVertex& p = in[i - 1];
    const ClipVertex& q = in[i];
    if (inside(p) != inside(q)) cross(p, q);
    if (inside(q)) emit(along(q), across(q));
  }
  if (inside(in[count - 1]) != inside(in[0])) cross(in[count - 1], in[0]);
  return n;
}

bool dropped(int n) { return n == 0 || n > kMaxClipVertices; }

using Words8 = uint16_t __attribute__((vector_size(16)));

// Eight words of the stored word p (in memory order).
inline Words8 eight_words(uint16_t p) { return Words8{p, p, p, p, p, p, p, p}; }

// The masks of an end pixel k within a word, as the word lies in memory: pixels 0..k-1 and
// k+1..7.
struct EndMasks {
  uint16_t before[8], after[8];
};
constexpr uint16_t in_memory_order(uint16_t word) {
  if constexpr (std::endian::native == std::endian::little) return word;
  return static_cast<uint16_t>((word >> 8) | (word << 8));
}
constexpr EndMasks make_end_masks() {
  EndMasks e{};
  for (int k = 0; k < 8; ++k) {
    e.before[k] = in_memory_order(kMasks.before[k]);
    e.after[k] = in_memory_order(kMasks.after[k]);
  }
  return e;
}
constexpr EndMasks kEndMasks = make_end_masks();

// The stores of one span of a view row: left <= right, both in 0..319, p the pattern in memory
// order and `eight` eight of it. Pixels strictly between the ends take the pattern, the end
// pixels are cleared: the two end words are read, every word from the first to the last takes
// the pattern (overlapping stores from both ends), and the end words are then merged from what
// they held.
[[gnu::always_inline]] inline void paint_words(uint8_t* dst, int left, int right, uint16_t p,
                                               const Words8& eight) {
  uint8_t* const first = dst + 2 * (left >> 3);
  uint8_t* const last = dst + 2 * (right >> 3);
  const uint16_t before_l = kEndMasks.before[left & 7], after_l = kEndMasks.after[left & 7];
  const uint16_t before_r = kEndMasks.before[right & 7], after_r = kEndMasks.after[right & 7];
  uint16_t a, b;
  std::memcpy(&a, first, 2);
  if (first == last) {
    a = static_cast<uint16_t>((a & (before_l | after_r)) | (p & after_l & before_r));
    std::memcpy(first, &a, 2);
    return;
  }
  std::memcpy(&b, last, 2);
  const long bytes = last - first + 2;  // 4..80
  if (bytes >= 16) {
    uint8_t* const tail = last - 14;
    for (uint8_t* q = first; q < tail; q += 16) std::memcpy(q, &eight, 16);
    std::memcpy(tail, &eight, 16);
  } else if (bytes >= 8) {
    std::memcpy(first, &eight, 8);
    std::memcpy(last - 6, &eight, 8);
  } else {
    std::memcpy(first, &eight, 4);
    std::memcpy(last - 2, &eight, 4);
  }
  a = static_cast<uint16_t>((a & before_l) | (p & after_l));
  b = static_cast<uint16_t>((b & after_r) | (p & before_r));
  std::memcpy(first, &a, 2);
  std::memcpy(last, &b, 2);
}

inline void paint_words(uint8_t* dst, int left, int right, uint16_t p) {
  paint_words(dst, left, right, p, eight_words(p));
}

// Records the crossing (x, row) of the current polygon for the run lists; the second crossing
// of a row at a different x merges the span between the two (walk_edge_painting is the same
// for a walk straight into the view).
void record_crossing(Game& g, int x, int row, uint16_t pattern) {
  RenderWork& w = g.render;
  Crossing& c = w.crossings[row];
  const uint8_t id = w.polygon_id;
  if (c.second_id == id) return;
  if (c.first_id == id) {
    if (x != c.first_x) {
      c.second_id = id;
      insert_span(g, row, c.first_x, x, pattern);
    }
    return;
  }
  c.first_x = static_cast<uint16_t>(x);
  c.first_id = id;
}

}  // namespace

RenderWork::RenderWork() {
  runs[kNoRun] = RowRun{kNoRun, 39, 0, 0};
  runs[kDefaultRun] = RowRun{kNoRun, 39, 0x5555, 0x5555};
  std::fill(std::begin(row_heads), std::end(row_heads), kDefaultRun);
}

uint16_t before_mask(int k) { return kMasks.before[k & 7]; }
uint16_t after_mask(int k) { return kMasks.after[k & 7]; }

void empty_run_pool(RenderWork& w) { w.pool_next = kFirstPoolRun; }

void clear_crossings(RenderWork& w) {
  if (w.crossings_written) std::memset(w.crossings, 0, sizeof(w.crossings));
  w.crossings_written = false;
  w.crossing_max_id = 0;
}

int clip_near(const ClipInput* in, int count, ClipVertex* out) {
  if (count <= 0 || count > kMaxClipVertices) return 0;
  int n = 0;
  auto emit_vertex = [&](const ClipInput& v) {
    if (n < kClipListSize) out[n++] = ClipVertex{v.sx, v.sy};
  };
  auto emit_cross = [&](const ClipInput& p, const ClipInput& q) {
    const ViewPoint& a = in_front(p.p) ? p.p : q.p;
    const ViewPoint& b = in_front(p.p) ? q.p : p.p;
    ClipVertex v;
    if (n < kClipListSize && near_intersection(a, b, &v)) out[n++] = v;
  };
  if (in_front(in[0].p)) emit_vertex(in[0]);
  for (int i = 1; i < count; ++i) {
    if (in_front(in[i - 1].p) != in_front(in[i].p)) emit_cross(in[i - 1], in[i]);
    if (in_front(in[i].p)) emit_vertex(in[i]);
  }
  if (in_front(in[count - 1].p) != in_front(in[0].p)) emit_cross(in[count - 1], in[0]);
  return n;
}

int clip_left(const ClipVertex* in, int count, ClipVertex* out) {
  return clip_screen(in, count, out, 0, -160, true);
}
int clip_right(const ClipVertex* in, int count, ClipVertex* out) {
  return clip_screen(in, count, out, 0, 159, false);
}
int clip_top(const ClipVertex* in, int count, ClipVertex* out) {
  return clip_screen(in, count, out, 1, -50, true);
}
int clip_bottom(const ClipVertex* in, int count, ClipVertex* out) {
  return clip_screen(in, count, out, 1, 59, false);
}

int clip_to_screen(ClipVertex* list, ClipVertex* spare, int n, ClipVertex** result) {
  *result = list;
  if (dropped(n)) return 0;
  // A side that every vertex is inside of would hand the list on unchanged: it is passed
  // over. A side's crossings lie between the ends of the edges they cut, so clipping never
  // widens the list's extent, and the first extent decides for all four sides.
  int16_t min_x = list[0].sx, max_x = min_x, min_y = list[0].sy, max_y = min_y;
  for (int i = 1; i < n; ++i) {
    min_x = std::min(min_x, list[i].sx), max_x = std::max(max_x, list[i].sx);
    min_y = std::min(min_y, list[i].sy), max_y = std::max(max_y, list[i].sy);
  }
  auto side = [&](bool all_inside, int (*clip)(const ClipVertex*, int, ClipVertex*)) {
    if (all_inside) return true;
    n = clip(list, n, spare);
    std::swap(list, spare);
    *result = list;
    return !dropped(n);
  };
  if (!side(min_x >= -160, clip_left) || !side(max_x <= 159, clip_right) ||
      !side(min_y >= -50, clip_top) || !side(max_y <= 59, clip_bottom))
    return 0;
  return n;
}

int clip_to_screen_reference(ClipVertex* list, ClipVertex* spare, int n, ClipVertex** result) {
  *result = list;
  if (dropped(n)) return 0;
  n = clip_left(list, n, spare);
  if (dropped(n)) return 0;
  n = clip_right(spare, n, list);
  if (dropped(n)) return 0;
  n = clip_top(list, n, spare);
  if (dropped(n)) return 0;
  n = clip_bottom(spare, n, list);
  return dropped(n) ? 0 : n;
}

void clip_and_fill_polygon(Game& g, const ClipInput* v, int count, uint16_t pattern) {
  RenderWork& w = g.render;
  if (dropped(count)) return;
  ClipVertex* list = w.clip_lists[0];
  const int n = clip_to_screen(list, w.clip_lists[1], clip_near(v, count, list), &list);
  if (n == 0) return;
  ++w.polygon_id;
  fill_polygon(g, list, n, pattern);
}

void fill_polygon(Game& g, const ClipVertex* v, int count, uint16_t pattern) {
  for (int i = 0; i < count; ++i) {
    const ClipVertex& p = v[i];
    const ClipVertex& q = v[i + 1 < count ? i + 1 : 0];
    walk_edge(g, p.sx + 160, p.sy + 50, q.sx + 160, q.sy + 50, pattern);
  }
}

namespace {

// One edge's crossings painted straight into the view: record_crossing's rule with paint_span's
// pool count and stores, the pool's count in a local and no row test (the walk stays inside
// the view).
void walk_edge_painting(Game& g, int64_t x, int64_t slope, int row, int step, int n,
                        uint16_t pattern) {
  RenderWork& w = g.render;
  Crossing* const crossings = w.crossings;
  const uint8_t id = w.polygon_id;
  unsigned pool = w.pool_next;
  const uint16_t p = memory_order(pattern);
  uint8_t* const view = reinterpret_cast<uint8_t*>(&g.view);
  for (int i = 0; i < n; ++i, x += slope, row += step) {
    Crossing& c = crossings[row];
    if (c.second_id == id) continue;
    const int xb = static_cast<int>(x >> 16);
    if (c.first_id != id) {
      c.first_x = static_cast<uint16_t>(xb);
      c.first_id = id;
      continue;
    }
    const int xa = c.first_x;
    if (xb == xa) continue;
    c.second_id = id;
    const int left = xa < xb ? xa : xb, right = xa < xb ? xb : xa;
    if (left < 0 || right > 319) continue;
    const unsigned nodes = (left >> 3) == (right >> 3) ? 1 : 2;
    if (pool + nodes > kRunNodeCount) continue;
    pool += nodes;
    paint_words(view + kRowOffsets.at[row], left, right, p);
  }
  w.pool_next = static_cast<uint16_t>(pool);
}

}  // namespace

void walk_edge(Game& g, int x1, int y1, int x2, int y2, uint16_t pattern) {
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  int dy = y2 - y1;
  int step = 1;
  if (dy < 0) {
    step = -1;
    dy = -dy;
  }
  if (dy == 0) return;  // a horizontal edge adds no crossings
  // Unsigned 16.16 slope: integer part from the quotient, fraction from the remainder.
  const uint32_t dx = static_cast<uint32_t>(x2 - x1);
  const uint32_t udy = static_cast<uint32_t>(dy);
  const int64_t slope = (int64_t(dx / udy) << 16) | (((dx % udy) << 16) / udy);
  // A downward walk leaves out its lower end row, an upward walk takes both end rows.
  const int rows = y2 > y1 ? dy : dy + 1;
  int64_t x = int64_t(x1) * 65536;
  // The walk stops at the first row outside the view: count the rows it takes beforehand.
  if (y1 < 0 || y1 >= kRows) return;
  const int inside = step > 0 ? kRows - y1 : y1 + 1;
  const int n = rows < inside ? rows : inside;
  RenderWork& w = g.render;
  if (w.polygon_id > w.crossing_max_id) w.crossing_max_id = w.polygon_id;
  w.crossings_written = true;
  if (w.paint_direct) {
    walk_edge_painting(g, x, slope, y1, step, n, pattern);
    return;
  }
  int row = y1;
  for (int i = 0; i < n; ++i) {
    record_crossing(g, static_cast<int>(x >> 16), row, pattern);
    x += slope;
    row += step;
  }
}

namespace {

// An edge as the side walk takes it: its rows a..b, and its crossing on row y the whole part of
// x0 + (y - a) * d, which is the value the edge walk reaches on that row.
struct SideEdge {
  int a, b;
  int64_t x0, d;
};

using Lanes32 = int32_t __attribute__((vector_size(16)));

constexpr uint32_t pack_span(int row, int left, int right) {
  return uint32_t(row) | uint32_t(left) << 7 | uint32_t(right) << 16;
}

// A stretch of the nearest face crossed by two edges: on its rows top..end - 1 the face paints
// from one edge's crossing to the other's (u is the one on the left, where they do not cross).
struct CoverStretch {
  int top, end;
  SideEdge u, v;
};

// The edge's 16.16 value on row y; its crossing is the whole part.
inline int64_t at_row(const SideEdge& e, int y) { return e.x0 + (y - e.a) * e.d; }

// Narrows lo..hi - 1 to the rows on which first + (row - base) * step, the difference of two
// edges' values, is at least 0: being linear in the row, it is so on one end of the range or on
// none.
inline void keep_at_least(int64_t first, int64_t step, int base, int& lo, int& hi) {
  if (lo >= hi) return;
  const int64_t at_lo = first + (lo - base) * step;
  const int64_t at_hi = at_lo + (hi - 1 - lo) * step;
  if (at_lo >= 0 && at_hi >= 0) return;
  if (at_lo < 0 && at_hi < 0) {
    hi = lo;
  } else if (at_lo < 0) {  // step > 0: from the first row at or above 0
    lo += static_cast<int>((-at_lo + step - 1) / step);
  } else {  // step < 0: up to the last row at or above 0
    hi = lo + static_cast<int>(at_lo / -step) + 1;
  }
}

// The rows of lo..hi - 1 on which both crossings of a farther face's two edges s and t lie
// within the nearest face's span of the stretch c, worked out in 16.16 (u <= s <= v and
// u <= t <= v): every crossing is the whole part of its value, so on those rows the farther
// span lies inside the nearer one, or the row has none. Rows outside may be covered too (whole
// parts equal where the values are not); the row test decides those.
inline void covered_rows(const CoverStretch& c, const SideEdge& s, const SideEdge& t, int& lo,
                         int& hi) {
  lo = std::max(lo, c.top), hi = std::min(hi, c.end);
  if (lo >= hi) return;
  const int base = lo;
  const int64_t su = at_row(s, base), tu = at_row(t, base);
  const int64_t cu = at_row(c.u, base), cv = at_row(c.v, base);
  keep_at_least(su - cu, s.d - c.u.d, base, lo, hi);
  keep_at_least(cv - su, c.v.d - s.d, base, lo, hi);
  keep_at_least(tu - cu, t.d - c.u.d, base, lo, hi);
  keep_at_least(cv - tu, c.v.d - t.d, base, lo, hi);
}

// One kept face walked by its sides (every vertex is inside the view): the rows are cut where
// an edge starts or ends, and on each stretch the edges that cross it give every row its
// crossings in the order of the edges. The first crossing stands, and the first later one at
// another x makes the span (the edge walks' rule, with no entry of the crossing table to meet).
// Most stretches are crossed by two edges, stepped together. The nearest face's spans go into
// the cover rows (each row's left and right end, or none), to be painted last, and its stretches
// of two edges into `cover`; a farther face's span inside the nearest one's on its row is left
// out, the others are listed. The rows of a farther stretch whose crossings lie inside one of
// the nearest face's stretches (covered_rows) are passed over without being walked.
template <bool kNearest>
void walk_face_sides(RenderWork& w, const KeptFace& f, uint32_t* list, uint8_t* listed,
                     CoverStretch* cover, int* cover_count) {
  SideEdge e[kMaxClipVertices];
  uint64_t cuts[2] = {0, 0};  // the rows (0..110) where an edge starts or ends, one bit each
  int edges = 0;
  for (int i = 0; i < f.count; ++i) {
    const ClipVertex& p = f.v[i];
    const ClipVertex& q = f.v[i + 1 < f.count ? i + 1 : 0];
    int x1 = p.sx + 160, y1 = p.sy + 50, x2 = q.sx + 160, y2 = q.sy + 50;
    if (x2 < x1) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    const int dy = y2 - y1;
    if (dy == 0) continue;  // a horizontal edge adds no crossings
    const uint32_t dx = static_cast<uint32_t>(x2 - x1);
    const uint32_t udy = static_cast<uint32_t>(dy < 0 ? -dy : dy);
    const int64_t slope = (int64_t(dx / udy) << 16) | (((dx % udy) << 16) / udy);
    const int64_t x = int64_t(x1) * 65536;
    // Downwards the rows y1..y2 - 1 from x on; upwards y2..y1, from x on at y1.
    e[edges] = dy > 0 ? SideEdge{y1, y2 - 1, x, slope}
                      : SideEdge{y2, y1, x + int64_t(udy) * slope, -slope};
    for (const int cut : {e[edges].a, e[edges].b + 1}) cuts[cut >> 6] |= uint64_t{1} << (cut & 63);
    ++edges;
  }
  int32_t* const cover_left = w.cover_left;
  int32_t* const cover_right = w.cover_right;
  int n = 0;
  auto span = [&](int y, int xa, int xb) {
    const int left = xa < xb ? xa : xb, right = xa < xb ? xb : xa;
    if constexpr (kNearest) {
      cover_left[y] = left;
      cover_right[y] = right;
      return;
    }
    if (left >= cover_left[y] && right <= cover_right[y])
      return;  // the nearest face paints it over
    list[n++] = pack_span(y, left, right);
  };
  // The stretches from each cut to the next, in order.
  int last_cut = -1;
  for (int word = 0; word < 2; ++word)
    for (uint64_t rest = cuts[word]; rest != 0; rest &= rest - 1) {
      const int end = 64 * word + std::countr_zero(rest);
      const int top = last_cut;
      last_cut = end;
      if (top < 0) continue;
      int on[kMaxClipVertices];
      int k = 0;
      for (int i = 0; i < edges; ++i)
        if (e[i].a <= top && e[i].b >= end - 1) on[k++] = i;
      if (k < 2) continue;  // a lone crossing makes no span
      if (k == 2) {
        const SideEdge &s = e[on[0]], &t = e[on[1]];
        const int64_t ds = s.d, dt = t.d;
        int64_t xs = s.x0 + (top - s.a) * ds, xt = t.x0 + (top - t.a) * dt;
        int y = top;
        auto row = [&] {
          const int xa = static_cast<int>(xs >> 16), xb = static_cast<int>(xt >> 16);
          if (xa != xb) span(y, xa, xb);
          ++y, xs += ds, xt += dt;
        };
        if constexpr (kNearest) {
          // Kept with its left edge first, as covered_rows takes it.
          const bool s_left =
              at_row(s, top) + at_row(s, end - 1) <= at_row(t, top) + at_row(t, end - 1);
          cover[(*cover_count)++] =
              s_left ? CoverStretch{top, end, s, t} : CoverStretch{top, end, t, s};
          // Four rows at a time in 32-bit lanes (every value and step is below 320 * 65536): each
          // row's ends, or none where the crossings meet.
          if (y + 4 <= end) {
            const Lanes32 step_s = Lanes32{0, 1, 2, 3} * static_cast<int32_t>(ds);
            const Lanes32 step_t = Lanes32{0, 1, 2, 3} * static_cast<int32_t>(dt);
            const Lanes32 none_left = Lanes32{} + kNoSpanLeft,
                          none_right = Lanes32{} + kNoSpanRight;
            for (; y + 4 <= end; y += 4, xs += 4 * ds, xt += 4 * dt) {
              const Lanes32 a = (static_cast<int32_t>(xs) + step_s) >> 16;
              const Lanes32 b = (static_cast<int32_t>(xt) + step_t) >> 16;
              const Lanes32 a_first = a < b, same = a == b;
              const Lanes32 left = (((a & a_first) | (b & ~a_first)) & ~same) | (none_left & same);
              const Lanes32 right =
                  (((b & a_first) | (a & ~a_first)) & ~same) | (none_right & same);
              std::memcpy(cover_left + y, &left, 16);
              std::memcpy(cover_right + y, &right, 16);
            }
          }
        } else {
          for (int i = 0; i < *cover_count && y < end && cover[i].top < end; ++i) {
            int lo = y, hi = end;
            covered_rows(cover[i], s, t, lo, hi);
            if (lo >= hi) continue;
            while (y < lo) row();
            xs += (hi - y) * ds, xt += (hi - y) * dt, y = hi;
          }
        }
        while (y < end) row();
        continue;
      }
      for (int y = top; y < end; ++y) {
        const SideEdge& s = e[on[0]];
        const int xa = static_cast<int>((s.x0 + (y - s.a) * s.d) >> 16);
        for (int j = 1; j < k; ++j) {
          const SideEdge& t = e[on[j]];
          const int xb = static_cast<int>((t.x0 + (y - t.a) * t.d) >> 16);
          if (xb != xa) {
            span(y, xa, xb);
            break;
          }
        }
      }
    }
  *listed = static_cast<uint8_t>(n);
}

}  // namespace

void fill_frame_polygons_reference(Game& g, const GroundPolygon* p, int count) {
  for (int i = 0; i < count; ++i) clip_and_fill_polygon(g, p[i].v, p[i].count, p[i].pattern);
  if (!g.render.paint_direct) output_runs(g);
  empty_run_pool(g.render);
  clear_crossings(g.render);
}

namespace {

// fill_frame_polygons' walk and painting of the kept faces (kept > 0), apart from the clipping so
// that a frame whose faces all clip away (most frames away from the mountains) stays short.
[[gnu::noinline]] void walk_and_paint_kept(Game& g, int kept) {
  RenderWork& w = g.render;
  const Lanes32 none_left = {kNoSpanLeft, kNoSpanLeft, kNoSpanLeft, kNoSpanLeft};
  const Lanes32 none_right = {kNoSpanRight, kNoSpanRight, kNoSpanRight, kNoSpanRight};
  for (int y = 0; y < kCoverRows; y += 4) {
    std::memcpy(w.cover_left + y, &none_left, 16);
    std::memcpy(w.cover_right + y, &none_right, 16);
  }
  CoverStretch cover[2 * kMaxClipVertices];
  int cover_count = 0;
  for (int f = kept - 1; f >= 0; --f) {
    if (f == kept - 1) {
      walk_face_sides<true>(w, w.kept[f], w.visible[f], &w.visible_count[f], cover, &cover_count);
    } else {
      walk_face_sides<false>(w, w.kept[f], w.visible[f], &w.visible_count[f], cover, &cover_count);
    }
  }
  uint8_t* const view = reinterpret_cast<uint8_t*>(&g.view);
  for (int f = 0; f + 1 < kept; ++f) {
    const uint16_t pattern = w.kept[f].pattern;
    const Words8 eight = eight_words(pattern);
    const uint32_t* const list = w.visible[f];
    for (int i = 0; i < w.visible_count[f]; ++i) {
      const uint32_t s = list[i];
      paint_words(view + kRowOffsets.at[s & 0x7F], (s >> 7) & 0x1FF, s >> 16, pattern, eight);
    }
  }
  {  // the nearest face last, over everything, on the rows between its highest and lowest corner
    const KeptFace& nearest = w.kept[kept - 1];
    int top = nearest.v[0].sy, bottom = top;
    for (int i = 1; i < nearest.count; ++i)
      top = std::min<int>(top, nearest.v[i].sy), bottom = std::max<int>(bottom, nearest.v[i].sy);
    const uint16_t pattern = nearest.pattern;
    const Words8 eight = eight_words(pattern);
    for (int y = top + 50; y <= bottom + 50; ++y)
      if (w.cover_left[y] <= w.cover_right[y])
        paint_words(view + kRowOffsets.at[y], w.cover_left[y], w.cover_right[y], pattern, eight);
  }
}

}  // namespace

void fill_frame_polygons(Game& g, const GroundPolygon* p, int count) {
  RenderWork& w = g.render;
  // No span can be refused (two nodes a row at most), and none of the polygons' ids can meet an
  // entry of the crossing table.
  if (!w.paint_direct || count > kFramePolygons || w.crossing_max_id > w.polygon_id ||
      w.polygon_id + count > 255 || w.pool_next + 2 * kRows * count > kRunNodeCount)
    return fill_frame_polygons_reference(g, p, count);
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    if (dropped(p[i].count)) continue;
    ClipVertex* list = w.clip_lists[0];
    const int n = clip_to_screen(list, w.clip_lists[1], clip_near(p[i].v, p[i].count, list), &list);
    if (n == 0) continue;
    ++w.polygon_id;
    KeptFace& f = w.kept[kept++];
    std::copy(list, list + n, f.v);
    f.count = static_cast<uint8_t>(n);
    f.pattern = memory_order(p[i].pattern);
  }
  if (kept > 0) walk_and_paint_kept(g, kept);
  empty_run_pool(w);
  clear_crossings(w);
}

// The run that holds word column `col`, following the list from `r`; kNoRun when the list
// ends first or leads out of the node table.
inline uint16_t run_at(const RowRun* runs, uint16_t r, int col, uint16_t** link_out,
                       uint16_t* link) {
  for (int guard = 0; guard <= kViewWords; ++guard) {
    if (r == kNoRun || r >= kRunNodeCount) return kNoRun;
    if (runs[r].end_col >= col) {
      *link_out = link;
      return r;
    }
    link = const_cast<uint16_t*>(&runs[r].next);
    r = *link;
  }
  return kNoRun;
}

void insert_span(Game& g, int row, int xa, int xb, uint16_t pattern) {
  RenderWork& w = g.render;
  if (static_cast<unsigned>(row) >= static_cast<unsigned>(kRows)) return;
  const int left = xa < xb ? xa : xb, right = xa < xb ? xb : xa;
  if (left < 0 || right > 319) return;
  const int lw = left >> 3, rw = right >> 3;
  const uint16_t before_l = kMasks.before[left & 7], after_l = kMasks.after[left & 7];
  const uint16_t before_r = kMasks.before[right & 7], after_r = kMasks.after[right & 7];
  RowRun* const runs = w.runs;
  const uint16_t n1 = w.pool_next;
  uint16_t* link1 = nullptr;
  if (lw == rw) {
    if (n1 + 1 > kRunNodeCount) return;
    const uint16_t s = run_at(runs, w.row_heads[row], lw, &link1, &w.row_heads[row]);
    if (s == kNoRun) return;
    const RowRun old = runs[s];
    w.pool_next = static_cast<uint16_t>(n1 + 1);
    const uint16_t base = old.end_col == lw ? old.edge : old.full;
    RowRun& node = runs[n1];
    node.next = old.end_col > lw ? s : old.next;
    node.end_col = static_cast<uint8_t>(lw);
    node.full = old.full;
    node.edge =
        static_cast<uint16_t>((pattern & after_l & before_r) | (base & (before_l | after_r)));
    *link1 = n1;
    return;
  }
  if (n1 + 2 > kRunNodeCount) return;
  const uint16_t s1 = run_at(runs, w.row_heads[row], lw, &link1, &w.row_heads[row]);
  if (s1 == kNoRun) return;
  const RowRun first_old = runs[s1];
  uint16_t start = first_old.end_col > lw ? s1 : first_old.next;
  uint16_t* link2 = nullptr;
  const uint16_t s2 = run_at(runs, start, rw, &link2, &start);
  if (s2 == kNoRun) return;
  const RowRun second_old = runs[s2];
  w.pool_next = static_cast<uint16_t>(n1 + 2);
  const uint16_t base1 = first_old.end_col == lw ? first_old.edge : first_old.full;
  const uint16_t base2 = second_old.end_col == rw ? second_old.edge : second_old.full;
  RowRun& first = runs[n1];
  first.next = static_cast<uint16_t>(n1 + 1);
  first.end_col = static_cast<uint8_t>(lw);
  first.full = first_old.full;
  first.edge = static_cast<uint16_t>((pattern & after_l) | (base1 & before_l));
  // Every word strictly between the two ends takes the pattern; the covered runs drop out.
  RowRun& second = runs[n1 + 1];
  second.next = second_old.end_col > rw ? s2 : second_old.next;
  second.end_col = static_cast<uint8_t>(rw);
  second.full = pattern;
  second.edge = static_cast<uint16_t>((pattern & before_r) | (base2 & after_r));
  *link1 = n1;
}

// The same step by step, through find_run: the reference the fast form is tested against.
void insert_span_reference(Game& g, int row, int xa, int xb, uint16_t pattern) {
  RenderWork& w = g.render;
  if (row < 0 || row >= kRows) return;
  const int left = std::min(xa, xb), right = std::max(xa, xb);
  if (left < 0 || right > 319) return;
  const int lw = left >> 3, rw = right >> 3, lp = left & 7, rp = right & 7;
  if (lw == rw) {
    if (w.pool_next + 1 > kRunNodeCount) return;
    uint16_t* link = find_run(w, &w.row_heads[row], lw);
    if (!link) return;
    const RowRun s = w.runs[*link];
    const uint16_t n = take_run(w);
    RowRun& node = w.runs[n];
    node.end_col = static_cast<uint8_t>(lw);
    node.full = s.full;
    node.edge = (pattern & after_mask(lp) & before_mask(rp)) |
                (base_word(s, lw) & (before_mask(lp) | after_mask(rp)));
    node.next = s.end_col > lw ? *link : s.next;
    *link = n;
    return;
  }
  if (w.pool_next + 2 > kRunNodeCount) return;
  uint16_t* link1 = find_run(w, &w.row_heads[row], lw);
  if (!link1) return;
  const uint16_t s1_index = *link1;
  const RowRun s1 = w.runs[s1_index];
  uint16_t start = s1.end_col > lw ? s1_index : s1.next;
  uint16_t* link2 = find_run(w, &start, rw);
  if (!link2) return;
  const uint16_t s2_index = *link2;
  const RowRun s2 = w.runs[s2_index];
  const uint16_t n1 = take_run(w);
  const uint16_t n2 = take_run(w);
  RowRun& first = w.runs[n1];
  first.end_col = static_cast<uint8_t>(lw);
  first.full = s1.full;
  first.edge = (pattern & after_mask(lp)) | (base_word(s1, lw) & before_mask(lp));
  first.next = n2;
  RowRun& second = w.runs[n2];
  second.end_col = static_cast<uint8_t>(rw);
  second.full = pattern;  // every word strictly between the two ends
  second.edge = (pattern & before_mask(rp)) | (base_word(s2, rw) & after_mask(rp));
  second.next = s2.end_col > rw ? s2_index : s2.next;  // the covered runs drop out
  *link1 = n1;
}

void paint_span(Game& g, int row, int xa, int xb, uint16_t pattern) {
  RenderWork& w = g.render;
  if (static_cast<unsigned>(row) >= static_cast<unsigned>(kRows)) return;
  const int left = xa < xb ? xa : xb, right = xa < xb ? xb : xa;
  if (left < 0 || right > 319) return;
  const int nodes = (left >> 3) == (right >> 3) ? 1 : 2;
  if (w.pool_next + nodes > kRunNodeCount) return;
  w.pool_next = static_cast<uint16_t>(w.pool_next + nodes);
  paint_words(g.view.row(row), left, right, memory_order(pattern));
}

// Each row is built in a scratch row, eight words at a time: a run's fill may run on past
// its end, since the runs that follow write those words again. The row then goes out as far
// as the runs reached (a well formed list reaches its end; the rest keeps what it had).
void output_runs(Game& g) {
  RenderWork& w = g.render;
  alignas(16) uint16_t scratch[kViewWords + 8];
  for (int y = 0; y < kRows; ++y) {
    int col = 0;
    uint16_t r = w.row_heads[y];
    while (col < kViewWords && r != kNoRun && r < kRunNodeCount) {
      const RowRun& run = w.runs[r];
      const int end = std::min<int>(run.end_col, kViewWords - 1);
      if (end >= col) {
        const uint16_t f = memory_order(run.full);
        const Words8 eight = {f, f, f, f, f, f, f, f};
        for (int c = col; c < end; c += 8) std::memcpy(scratch + c, &eight, 16);
        scratch[end] = memory_order(run.edge);
        col = end + 1;
      }
      r = run.next;
    }
    if (col == kViewWords) {
      std::memcpy(g.view.row(y), scratch, 2 * kViewWords);
    } else {
      std::memcpy(g.view.row(y), scratch, 2 * static_cast<size_t>(col));
    }
    w.row_heads[y] = kDefaultRun;
  }
}

void output_runs_reference(Game& g) {
  RenderWork& w = g.render;
  for (int y = 0; y < kRows; ++y) {
    uint8_t* dst = g.view.row(y);
    int col = 0;
    uint16_t r = w.row_heads[y];
    while (col < kViewWords && r != kNoRun && r < kRunNodeCount) {
      const RowRun& run = w.runs[r];
      const int end = std::min<int>(run.end_col, kViewWords - 1);
      for (; col < end; ++col) store_word(dst, col, run.full);
      if (end >= col) {
        store_word(dst, end, run.edge);
        col = end + 1;
      }
      r = run.next;
    }
    w.row_heads[y] = kDefaultRun;
  }
}

}  // namespace vex
