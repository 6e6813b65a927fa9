#include "vex/render/polyfill.h"
#include "vex/game.h"
#include "vex/render/draw2d.h"
#include "vex/render/fixmath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/fixture.h"

namespace vex {
namespace {

constexpr int kRow = 20;

// Pixel value of pixel x in a stored pattern word.
int pattern_pixel(uint16_t word, int x) {
  const int p = x & 7;
  const uint8_t byte = p < 4 ? static_cast<uint8_t>(word) : static_cast<uint8_t>(word >> 8);
  return (byte >> (6 - 2 * (p & 3))) & 3;
}

// The scanline as a 320-character string of pixel values.
std::string row_string(const Game& g, int y) {
  std::string s;
  for (int x = 0; x < 320; ++x) s += char('0' + view_pixel(g.view, x, y));
  return s;
}

// Every list well formed: strictly increasing end columns ending at 39, nodes in range.
void expect_lists_sound(const RenderWork& w) {
  ASSERT_LE(w.pool_next, kRunNodeCount);
  for (int y = 0; y < 110; ++y) {
    int last = -1;
    uint16_t r = w.row_heads[y];
    for (;;) {
      ASSERT_GE(r, kDefaultRun) << "row " << y;
      ASSERT_LT(r, w.pool_next) << "row " << y;
      ASSERT_GT(w.runs[r].end_col, last) << "row " << y;
      last = w.runs[r].end_col;
      if (w.runs[r].next == kNoRun) break;
      r = w.runs[r].next;
    }
    ASSERT_EQ(last, 39) << "row " << y;
  }
  ASSERT_EQ(w.runs[kDefaultRun].next, kNoRun);
  ASSERT_EQ(w.runs[kDefaultRun].end_col, 39);
}

ViewPoint vp(int forward, int lateral, int vertical) {
  auto c = [](int v) {
    return v < 0 ? ViewCoord{uint16_t(-v), 0x8000} : ViewCoord{uint16_t(v), 0};
  };
  return ViewPoint{c(forward), c(lateral), c(vertical)};
}

// A view-space vertex with its projection, as the terrain hands them over.
ClipInput vertex(int forward, int lateral, int vertical) {
  ClipInput v{vp(forward, lateral, vertical), 0, 0};
  project_point(v.p, &v.sx, &v.sy);
  return v;
}

// A vertex at screen offset (sx, sy) well in front of the eye.
ClipInput screen_vertex(int sx, int sy) {
  return ClipInput{vp(12800, sx * 100, -sy * 100), int16_t(sx), int16_t(sy)};
}

TEST(PolyFill, MasksSplitTheWordAtAPixel) {
  EXPECT_EQ(before_mask(0), 0);
  EXPECT_EQ(after_mask(7), 0);
  EXPECT_EQ(before_mask(1), 0x00C0);
  EXPECT_EQ(before_mask(4), 0x00FF);
  EXPECT_EQ(after_mask(3), 0xFF00);
  EXPECT_EQ(after_mask(0), 0xFF3F);
  for (int k = 0; k < 8; ++k) {
    // Together they leave out exactly pixel k's two bits.
    EXPECT_EQ(before_mask(k) & after_mask(k), 0) << k;
    EXPECT_EQ(__builtin_popcount(before_mask(k) | after_mask(k)), 14) << k;
  }
}

TEST(PolyFill, SpansOnASkyRow) {
  struct Span {
    int xa, xb;
    uint16_t pattern;
  };
  struct Case {
    const char* name;
    std::vector<Span> spans;
    std::vector<std::pair<int, int>> expect;  // (x, colour) for x from that pixel on
  } cases[] = {
      {"one word", {{10, 13, 0xAAAA}}, {{0, 1}, {10, 0}, {11, 2}, {13, 0}, {14, 1}}},
      {"three words", {{20, 4, 0xAAAA}}, {{0, 1}, {4, 0}, {5, 2}, {20, 0}, {21, 1}}},
      // A later span covers the earlier one, its black end pixels included.
      {"painter", {{4, 20, 0xAAAA}, {2, 30, 0xFFFF}}, {{0, 1}, {2, 0}, {3, 3}, {30, 0}, {31, 1}}},
      {"inside an earlier span",
       {{4, 20, 0xAAAA}, {8, 12, 0xFFFF}},
       {{0, 1}, {4, 0}, {5, 2}, {8, 0}, {9, 3}, {12, 0}, {13, 2}, {20, 0}, {21, 1}}},
      {"whole row", {{0, 319, 0xAAAA}}, {{0, 0}, {1, 2}, {319, 0}}},
      {"ends meet at a word edge", {{7, 8, 0xFFFF}}, {{0, 1}, {7, 0}, {9, 1}}},
  };
  for (const Case& c : cases) {
    test::TestGame t;
    for (const Span& s : c.spans) insert_span(t.g(), kRow, s.xa, s.xb, s.pattern);
    expect_lists_sound(t.g().render);
    output_runs(t.g());
    std::string want;
    for (size_t i = 0; i < c.expect.size(); ++i) {
      const int end = i + 1 < c.expect.size() ? c.expect[i + 1].first : 320;
      want += std::string(end - c.expect[i].first, char('0' + c.expect[i].second));
    }
    EXPECT_EQ(row_string(t.g(), kRow), want) << c.name;
    EXPECT_EQ(row_string(t.g(), kRow + 1), std::string(320, '1')) << c.name;
  }
}

// Word by word against a pixel model: the end pixels black, the pixels between them take the
// pattern at their position, everything else unchanged.
TEST(PolyFill, RandomSpansMatchAPixelModel) {
  std::mt19937 rng(7);
  for (int trial = 0; trial < 200; ++trial) {
    test::TestGame t;
    int model[320];
    for (int& p : model) p = 1;
    const int spans = 1 + trial % 12;
    for (int i = 0; i < spans; ++i) {
      const int xa = int(rng() % 320), xb = int(rng() % 320);
      const uint16_t pattern = static_cast<uint16_t>(rng());
      insert_span(t.g(), kRow, xa, xb, pattern);
      const int l = std::min(xa, xb), r = std::max(xa, xb);
      for (int x = l + 1; x < r; ++x) model[x] = pattern_pixel(pattern, x);
      model[l] = model[r] = 0;
    }
    expect_lists_sound(t.g().render);
    output_runs(t.g());
    std::string want;
    for (int p : model) want += char('0' + p);
    ASSERT_EQ(row_string(t.g(), kRow), want) << "trial " << trial;
  }
}

TEST(PolyFill, OutputPutsEveryRowBackOnTheDefaultRun) {
  test::TestGame t;
  insert_span(t.g(), 0, 0, 100, 0xAAAA);
  insert_span(t.g(), 109, 200, 300, 0xAAAA);
  output_runs(t.g());
  for (int y = 0; y < 110; ++y) EXPECT_EQ(t.g().render.row_heads[y], kDefaultRun);
  EXPECT_EQ(view_pixel(t.g().view, 50, 0), 2);
  EXPECT_EQ(view_pixel(t.g().view, 250, 109), 2);
  EXPECT_EQ(view_pixel(t.g().view, 250, 108), 1);
}

TEST(PolyFill, SpanWithoutNodesIsDropped) {
  test::TestGame t;
  RenderWork& w = t.g().render;
  w.pool_next = kRunNodeCount - 1;          // one node left
  insert_span(t.g(), kRow, 4, 20, 0xAAAA);  // needs two
  EXPECT_EQ(w.pool_next, kRunNodeCount - 1);
  EXPECT_EQ(w.row_heads[kRow], kDefaultRun);
  insert_span(t.g(), kRow, 10, 13, 0xAAAA);  // needs one
  EXPECT_EQ(w.pool_next, kRunNodeCount);
  insert_span(t.g(), kRow + 1, 10, 13, 0xAAAA);
  EXPECT_EQ(w.row_heads[kRow + 1], kDefaultRun);
  output_runs(t.g());
  EXPECT_EQ(view_pixel(t.g().view, 11, kRow), 2);
  EXPECT_EQ(view_pixel(t.g().view, 11, kRow + 1), 1);
}

TEST(PolyFill, EdgeWalkCrossings) {
  test::TestGame t;
  RenderWork& w = t.g().render;
  w.polygon_id = 1;
  // A horizontal edge records nothing.
  walk_edge(t.g(), 10, 30, 200, 30, 0xAAAA);
  EXPECT_EQ(w.crossings[30].first_id, 0);
  // Downward walk: its lower end row is left out; x steps by the slope from the left end.
  walk_edge(t.g(), 100, 10, 110, 15, 0xAAAA);
  for (int y = 10; y < 15; ++y) {
    EXPECT_EQ(w.crossings[y].first_id, 1) << y;
    EXPECT_EQ(w.crossings[y].first_x, 100 + 2 * (y - 10)) << y;
  }
  EXPECT_EQ(w.crossings[15].first_id, 0);
  // Upward walk (left end lower): both end rows are taken.
  walk_edge(t.g(), 50, 45, 60, 40, 0xAAAA);
  for (int y = 40; y <= 45; ++y) EXPECT_EQ(w.crossings[y].first_id, 1) << y;
  EXPECT_EQ(w.crossings[45].first_x, 50);
  EXPECT_EQ(w.crossings[40].first_x, 60);
  // The same crossings again make no span; a second x does.
  walk_edge(t.g(), 100, 10, 110, 15, 0xAAAA);
  EXPECT_EQ(w.crossings[12].second_id, 0);
  EXPECT_EQ(w.row_heads[12], kDefaultRun);
  walk_edge(t.g(), 150, 10, 150, 15, 0xAAAA);
  EXPECT_EQ(w.crossings[12].second_id, 1);
  EXPECT_NE(w.row_heads[12], kDefaultRun);
}

TEST(PolyFill, ScreenClipsPlaceIntersectionsOnTheEdge) {
  // Left edge: the crossing of (-200, 0)-(0, 40) is at y = 0 + 40 * 40 / 200 = 8.
  const ClipVertex tri[3] = {{-200, 0}, {0, 40}, {0, -40}};
  ClipVertex out[kClipListSize];
  ASSERT_EQ(clip_left(tri, 3, out), 4);
  EXPECT_EQ(out[0].sx, -160);
  EXPECT_EQ(out[0].sy, 8);
  EXPECT_EQ(out[1].sx, 0);
  EXPECT_EQ(out[3].sx, -160);  // closing edge, from (0, -40) back to the first vertex
  EXPECT_EQ(out[3].sy, -8);
  // Truncation toward zero: (0, 0)-(200, -1) crosses x = 159 at -159/200 -> 0.
  const ClipVertex edge[3] = {{0, 0}, {200, -1}, {0, 10}};
  ASSERT_EQ(clip_right(edge, 3, out), 4);
  EXPECT_EQ(out[1].sx, 159);
  EXPECT_EQ(out[1].sy, 0);
  // Top and bottom.
  const ClipVertex tall[3] = {{0, -100}, {20, 100}, {-20, 100}};
  ASSERT_EQ(clip_top(tall, 3, out), 4);
  EXPECT_EQ(out[0].sy, -50);
  EXPECT_EQ(out[0].sx, 5);                  // 0 + 50 * 20 / 200
  ASSERT_EQ(clip_bottom(tall, 3, out), 3);  // two corners below: a smaller triangle
  EXPECT_EQ(out[0].sy, -100);
  EXPECT_EQ(out[1].sy, 59);
  EXPECT_EQ(out[1].sx, 15);  // 0 + 159 * 20 / 200, truncated
  EXPECT_EQ(out[2].sy, 59);
  EXPECT_EQ(out[2].sx, -16);  // closing edge from (-20, 100): -20 + 820 / 200
  // Entirely outside: nothing left.
  const ClipVertex right_of_view[3] = {{170, 0}, {200, 10}, {180, 20}};
  EXPECT_EQ(clip_right(right_of_view, 3, out), 0);
}

TEST(PolyFill, NearPlaneClip) {
  ClipVertex out[kClipListSize];
  // All three behind (or too close): nothing.
  const ClipInput behind[3] = {vertex(-500, 0, 0), vertex(100, 100, 0), vertex(149, 0, 100)};
  EXPECT_EQ(clip_near(behind, 3, out), 0);
  // One vertex behind: a quadrilateral; the new vertices lie on the plane (forward 150..154),
  // so they project to 128 x lateral / (forward >> 7) with the divisor 1.
  const ClipInput one_behind[3] = {vertex(1000, -200, 100), vertex(1000, 200, 100),
                                   vertex(-1000, 0, 100)};
  ASSERT_EQ(clip_near(one_behind, 3, out), 4);
  EXPECT_EQ(out[0].sx, one_behind[0].sx);
  EXPECT_EQ(out[1].sx, one_behind[1].sx);
  for (int i : {2, 3}) EXPECT_LT(out[i].sy, 0) << i;  // 100 up at forward ~150: far above
  EXPECT_GT(out[2].sx, 0);                            // on the edge from the right vertex
  EXPECT_LT(out[3].sx, 0);                            // on the closing edge back to the left vertex
}

TEST(PolyFill, PolygonsDroppedBeforeTheFill) {
  struct Case {
    const char* name;
    std::vector<ClipInput> v;
    bool drawn;
  };
  auto nine = [](int poke_left) {
    std::vector<ClipInput> v;
    for (int i = 0; i < 9; ++i) {
      // A convex 9-gon of radius 40 around (0, 5); vertex 4 can be pulled past the left edge.
      const double a = 2 * 3.14159265358979 * i / 9;
      int sx = int(40 * std::cos(a)), sy = int(5 + 40 * std::sin(a));
      if (i == 4 && poke_left) sx = -200, sy = 5;
      v.push_back(screen_vertex(sx, sy));
    }
    return v;
  };
  std::vector<Case> cases = {
      {"nine vertices inside", nine(0), true},
      {"ten after the left clip", nine(1), false},
      {"all left of the view",
       {screen_vertex(-300, 0), screen_vertex(-200, 10), screen_vertex(-250, 30)},
       false},
      {"all behind", {vertex(-500, 0, 0), vertex(-600, 100, 0), vertex(-500, 0, 100)}, false},
      {"one vertex behind",
       {vertex(1000, -200, -100), vertex(1000, 200, -100), vertex(-1000, 0, -100)},
       true},
      {"no vertices", {}, false},
  };
  for (const Case& c : cases) {
    test::TestGame t;
    clip_and_fill_polygon(t.g(), c.v.data(), int(c.v.size()), 0xAAAA);
    EXPECT_EQ(t.g().render.polygon_id, c.drawn ? 1 : 0) << c.name;
    expect_lists_sound(t.g().render);
    output_runs(t.g());
    int ground = 0;
    for (int y = 0; y < 110; ++y)
      for (int x = 0; x < 320; ++x) ground += view_pixel(t.g().view, x, y) == 2;
    EXPECT_EQ(ground > 0, c.drawn) << c.name;
  }
}

TEST(PolyFill, TriangleFillsItsInteriorWithBlackEnds) {
  test::TestGame t;
  const ClipInput tri[3] = {screen_vertex(0, -30), screen_vertex(30, 30), screen_vertex(-30, 30)};
  clip_and_fill_polygon(t.g(), tri, 3, 0xAAAA);
  output_runs(t.g());
  // Both slanted edges move half a pixel a row: row 50 is crossed at x 145 and 175.
  EXPECT_EQ(view_pixel(t.g().view, 144, 50), 1);
  EXPECT_EQ(view_pixel(t.g().view, 145, 50), 0);
  EXPECT_EQ(view_pixel(t.g().view, 146, 50), 2);
  EXPECT_EQ(view_pixel(t.g().view, 174, 50), 2);
  EXPECT_EQ(view_pixel(t.g().view, 175, 50), 0);
  EXPECT_EQ(view_pixel(t.g().view, 176, 50), 1);
  EXPECT_EQ(view_pixel(t.g().view, 160, 10), 1);  // above the apex
  EXPECT_EQ(view_pixel(t.g().view, 160, 90), 1);  // below the base
}

// Whatever the coordinates, nothing is written outside the pool, the lists or the view.
TEST(PolyFill, ExtremeInputStaysInsideItsAreas) {
  test::TestGame t;
  Game& g = t.g();
  std::mt19937 rng(1234);
  auto wild = [&]() -> int {
    switch (rng() % 4) {
      case 0:
        return int(rng() % 65536) - 32768;
      case 1:
        return int(rng() % 1000) - 500;
      case 2:
        return (rng() & 1) ? 32767 : -32768;
      default:
        return int(rng() % 400) - 40;
    }
  };
  auto wild_mag = [&]() -> int {
    return (rng() % 3 == 0) ? int(rng() % 65536) - 32768 : int(rng() % 400) - 100;
  };
  for (int frame = 0; frame < 300; ++frame) {
    g.render.polygon_id = 0;
    const int polygons = int(rng() % 120);
    for (int p = 0; p < polygons; ++p) {
      ClipInput v[12];
      const int n = int(rng() % 13);
      for (int i = 0; i < n && i < 12; ++i) {
        v[i].p = vp(wild_mag() * 2, wild_mag() * 2, wild_mag() * 2);
        v[i].sx = static_cast<int16_t>(wild());
        v[i].sy = static_cast<int16_t>(wild());
        if (rng() & 1) project_point(v[i].p, &v[i].sx, &v[i].sy);
      }
      clip_and_fill_polygon(g, v, n > 12 ? 12 : n, static_cast<uint16_t>(rng()));
    }
    for (int i = 0; i < 40; ++i) insert_span(g, wild(), wild(), wild(), 0xFFFF);
    for (int i = 0; i < 40; ++i) walk_edge(g, wild(), wild(), wild(), wild(), 0xFFFF);
    expect_lists_sound(g.render);
    output_runs(g);
    empty_run_pool(g.render);
    clear_crossings(g.render);
    for (int i = 0; i < kViewSpareBytes; ++i) {
      ASSERT_EQ(g.view.even_spare[i], 0);
      ASSERT_EQ(g.view.odd_spare[i], 0);
    }
  }
  // And the pool runs dry without harm: far more spans than nodes.
  for (int i = 0; i < 3000; ++i) insert_span(g, i % 110, (i * 7) % 320, (i * 13) % 320, 0xAAAA);
  EXPECT_EQ(g.render.pool_next, kRunNodeCount);
  expect_lists_sound(g.render);
  output_runs(g);
}

}  // namespace
}  // namespace vex
