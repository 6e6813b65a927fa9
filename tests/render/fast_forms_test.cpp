// The fast forms of the renderer's and the panel's hot spots against their step-by-step reference forms:
// every bit of every result must agree, over the edge values and millions of random inputs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "tests/fixture.h"
#include "vex/cockpit/panel.h"
#include "vex/cockpit/panel_pictures.h"
#include "vex/game.h"
#include "vex/render/fixmath.h"
#include "vex/render/polyfill.h"
#include "vex/render/sky.h"
#include "vex/render/terrain.h"
#include "vex/render/view_batch.h"
#include "vex/render/view_space.h"
#include "vex/render/wide.h"
#include "vex/world/map_draw.h"

namespace vex {
namespace {

// Magnitudes at the edges of the halves and of the whole, with either sign.
std::vector<Fix32> edge_values() {
  const uint32_t mags[] = {0,          1,          2,          0x7FFF,     0x8000,     0xFFFF,
                           0x10000,    0x10001,    0x1FFFF,    0x7FFF0000, 0x7FFF7FFF, 0x7FFFFFFF,
                           0x40000000, 0x3FFFFFFF, 0x00FF00FF, 0x12345678, 0x0000C000, 0x7FFE8001};
  std::vector<Fix32> v;
  for (uint32_t m : mags) {
    v.push_back(m);
    v.push_back(m | kFixSign);
  }
  return v;
}

TEST(FastForms, NativeProductEqualsThePartialProducts) {
  const std::vector<Fix32> edges = edge_values();
  for (Fix32 a : edges)
    for (Fix32 b : edges) ASSERT_EQ(fix_mul(a, b), fix_mul_reference(a, b)) << a << " " << b;
  std::mt19937 rng(20);
  for (int i = 0; i < 4'000'000; ++i) {
    const Fix32 a = rng(), b = rng();
    ASSERT_EQ(fix_mul(a, b), fix_mul_reference(a, b)) << a << " " << b;
  }
}

bool same(const ViewPoint& p, const ViewPoint& q) { return std::memcmp(&p, &q, sizeof p) == 0; }

TEST(FastForms, ViewSpaceEqualsTheSignMagnitudeSteps) {
  test::TestGame t;
  Fix32* m = t.s().view_matrix.m;
  const std::vector<Fix32> edges = edge_values();
  std::mt19937 rng(2026);
  auto check = [&](const RelativePosition& rel) {
    ViewPoint fast{}, slow{};
    const bool fb = to_view_space(t.g(), rel, &fast);
    const bool sb = to_view_space_reference(t.g(), rel, &slow);
    ASSERT_EQ(fb, sb);
    ASSERT_TRUE(same(fast, slow)) << rel.d_north << " " << rel.d_east << " " << rel.d_up;
  };
  // Edge values in every place of matrix and position.
  for (size_t i = 0; i < edges.size(); ++i) {
    for (int k = 0; k < 9; ++k) m[k] = edges[(i + k * 5) % edges.size()];
    for (Fix32 a : edges)
      for (Fix32 b : edges) check({a, b, edges[(i * 7) % edges.size()]});
  }
  // Random rotations and positions as the game forms them (whole units below 0x7FFF with a
  // zero fraction, matrix entries up to one), then any bits at all.
  for (int i = 0; i < 3'000'000; ++i) {
    const bool game_like = i % 2 == 0;
    for (int k = 0; k < 9; ++k) {
      const Fix32 r = rng();
      m[k] = game_like ? (r % 0x10001) | (r & kFixSign) : r;
    }
    RelativePosition rel;
    Fix32* c[3] = {&rel.d_north, &rel.d_east, &rel.d_up};
    for (Fix32* p : c) {
      const Fix32 r = rng();
      *p = game_like ? ((r % 0x7FFF) << 16) | (r & kFixSign) : r;
    }
    check(rel);
  }
}

TEST(FastForms, WholeUnitViewSpaceEqualsTheSignMagnitudeSteps) {
  test::TestGame t;
  Fix32* m = t.s().view_matrix.m;
  const std::vector<Fix32> edges = edge_values();
  std::mt19937 rng(2027);
  // A whole position: integer part below 32768, zero fraction, either sign.
  auto whole = [](uint32_t r) { return ((r & 0x7FFF) << 16) | (r & kFixSign); };
  const uint32_t whole_edges[] = {0, 1, 2, 0x3FFF, 0x4000, 0x7FFE, 0x7FFF};
  auto check = [&](const ViewRotation& vr, const RelativePosition& rel) {
    ViewPoint fast{}, slow{};
    const bool fb = to_view_space_whole(vr, rel, &fast);
    const bool sb = to_view_space_reference(t.g(), rel, &slow);
    ASSERT_EQ(fb, sb);
    ASSERT_TRUE(same(fast, slow)) << rel.d_north << " " << rel.d_east << " " << rel.d_up;
  };
  // Edge values in every place of the matrix against edge positions of either sign.
  for (size_t i = 0; i < edges.size(); ++i) {
    for (int k = 0; k < 9; ++k) m[k] = edges[(i + k * 5) % edges.size()];
    const ViewRotation vr = view_rotation(t.g());
    for (uint32_t a : whole_edges)
      for (uint32_t b : whole_edges)
        for (uint32_t c : whole_edges)
          for (uint32_t signs = 0; signs < 8; ++signs)
            check(vr, {whole(a | (signs & 1 ? kFixSign : 0)), whole(b | (signs & 2 ? kFixSign : 0)),
                       whole(c | (signs & 4 ? kFixSign : 0))});
  }
  // Random matrices as the game forms them (entries up to one) and with any bits at all.
  for (int i = 0; i < 300'000; ++i) {
    const bool game_like = i % 2 == 0;
    for (int k = 0; k < 9; ++k) {
      const Fix32 r = rng();
      m[k] = game_like ? (r % 0x10001) | (r & kFixSign) : r;
    }
    const ViewRotation vr = view_rotation(t.g());
    for (int j = 0; j < 10; ++j) check(vr, {whole(rng()), whole(rng()), whole(rng())});
  }
}

// The batched rotation, in whichever form the processor runs and in the 16-byte form, against
// the sign-magnitude steps position by position: whole batches of edge and random positions
// under edge and random matrices.
TEST(FastForms, BatchedViewSpaceEqualsTheSignMagnitudeSteps) {
  test::TestGame t;
  Fix32* m = t.s().view_matrix.m;
  const std::vector<Fix32> edges = edge_values();
  std::mt19937 rng(2028);
  const uint16_t word_edges[] = {0, 1, 2, 0x3FFF, 0x4000, 0x7FFE, 0x7FFF};
  WordBatch in{};
  auto check = [&](int n) {
    for (bool narrow : {false, true}) {
      CoordBatch out{};
      if (narrow) to_view_space_batch_narrow(t.g(), in, n, &out);
      else to_view_space_batch(t.g(), in, n, &out);
      for (int i = 0; i < n; ++i) {
        // The words as components: sign bit over integer part, zero fraction.
        auto component = [](uint16_t w) {
          return (Fix32{w & 0x7FFFu} << 16) | (w & 0x8000u ? kFixSign : 0);
        };
        const RelativePosition rel{component(in.north[i]), component(in.east[i]),
                                   component(in.up[i])};
        ViewPoint fast{}, slow{};
        batch_view_point(out, i, &fast);
        ASSERT_EQ(batch_behind_eye(out, i), to_view_space_reference(t.g(), rel, &slow));
        ASSERT_TRUE(same(fast, slow)) << (narrow ? "narrow " : "") << "position " << i << ": "
                                      << in.north[i] << " " << in.east[i] << " " << in.up[i];
      }
    }
  };
  // Edge values in every place of the matrix against every edge position of either sign, a
  // batch of them at a time.
  std::vector<uint16_t> positions[3];
  for (uint16_t a : word_edges)
    for (uint16_t b : word_edges)
      for (uint16_t c : word_edges)
        for (int signs = 0; signs < 8; ++signs) {
          positions[0].push_back(static_cast<uint16_t>(a | (signs & 1 ? 0x8000 : 0)));
          positions[1].push_back(static_cast<uint16_t>(b | (signs & 2 ? 0x8000 : 0)));
          positions[2].push_back(static_cast<uint16_t>(c | (signs & 4 ? 0x8000 : 0)));
        }
  for (size_t i = 0; i < edges.size(); ++i) {
    for (int k = 0; k < 9; ++k) m[k] = edges[(i + k * 5) % edges.size()];
    for (size_t first = 0; first < positions[0].size(); first += kBatchSize) {
      for (int j = 0; j < kBatchSize; ++j) {
        const size_t at = (first + j) % positions[0].size();
        in.north[j] = positions[0][at];
        in.east[j] = positions[1][at];
        in.up[j] = positions[2][at];
      }
      check(kBatchSize);
    }
  }
  // Random matrices as the game forms them (entries up to one) and with any bits at all, against
  // random positions; batches of every length up to the whole.
  for (int i = 0; i < 40'000; ++i) {
    const bool game_like = i % 2 == 0;
    for (int k = 0; k < 9; ++k) {
      const Fix32 r = rng();
      m[k] = game_like ? (r % 0x10001) | (r & kFixSign) : r;
    }
    for (int j = 0; j < kBatchSize; ++j) {
      in.north[j] = static_cast<uint16_t>(rng());
      in.east[j] = static_cast<uint16_t>(rng());
      in.up[j] = static_cast<uint16_t>(rng());
    }
    check(i % 4 == 0 ? static_cast<int>(rng() % kBatchSize) + 1 : kBatchSize);
  }
}

TEST(FastForms, RunOutputEqualsTheWordByWordStores) {
  test::TestGame t;
  Game& g = t.g();
  std::mt19937 rng(7);
  for (int frame = 0; frame < 3000; ++frame) {
    // A frame's worth of spans, from none to more than the pool holds, with every kind of
    // end: inside one word, across many, touching the row's ends.
    const int spans = static_cast<int>(rng() % (frame % 10 == 0 ? 1500 : 120));
    for (int i = 0; i < spans; ++i) {
      const int row = static_cast<int>(rng() % 110);
      const int a = static_cast<int>(rng() % 320);
      const int b =
          rng() % 4 == 0 ? a + static_cast<int>(rng() % 9) : static_cast<int>(rng() % 320);
      insert_span(g, row, a, b > 319 ? 319 : b, static_cast<uint16_t>(rng()));
    }
    for (auto& b : g.view.even_bank) b = static_cast<uint8_t>(rng());
    for (auto& b : g.view.odd_bank) b = static_cast<uint8_t>(rng());
    const RenderWork work = g.render;
    const ViewBuffer before = g.view;
    output_runs(g);
    const ViewBuffer fast = g.view;
    const RenderWork fast_work = g.render;
    g.render = work;
    g.view = before;
    output_runs_reference(g);
    ASSERT_EQ(std::memcmp(&fast, &g.view, sizeof fast), 0) << "frame " << frame;
    ASSERT_EQ(std::memcmp(fast_work.row_heads, g.render.row_heads, sizeof fast_work.row_heads), 0);
    empty_run_pool(g.render);
  }
}

// The rows above the clouds against a word-by-word fill: every crossing column, with the
// colours exchanged, inverted and in haze.
TEST(FastForms, SkyRowsEqualWordByWordStores) {
  test::TestGame t;
  Game& g = t.g();
  RenderWork& w = g.render;
  std::mt19937 rng(5);
  for (uint16_t swap : {uint16_t{0}, uint16_t{0xFFFF}}) {
    for (uint16_t haze : {uint16_t{0}, uint16_t{0x5555}}) {
      for (int start = 0; start < 320 + 55; start += 5) {
        w.swap_mask = swap;
        w.invert_mask = static_cast<uint16_t>(rng() & 1 ? 0xFFFF : 0);
        w.haze = haze;
        for (int i = 0; i < 55; ++i) {
          w.horizon_x[0][i] = static_cast<uint16_t>(std::min(start + i, 319));
          w.horizon_x[1][i] = static_cast<uint16_t>(rng() % 320);
        }
        for (int bank = 0; bank < 2; ++bank) {
          fill_rows_from_horizon(g, bank);
          const uint16_t left = static_cast<uint16_t>((0xAAAA ^ swap ^ w.invert_mask) | haze);
          const uint16_t right = static_cast<uint16_t>((0x5555 ^ swap ^ w.invert_mask) | haze);
          for (int i = 0; i < 55; ++i) {
            const int x = w.horizon_x[bank][i];
            uint8_t want[80];
            for (int c = 0; c < 40; ++c) {
              const uint16_t edge =
                  static_cast<uint16_t>((kHorizonEdgeWords[x & 7] ^ swap ^ w.invert_mask) | haze);
              store_word(want, c, c < x / 8 ? left : c == x / 8 ? edge : right);
            }
            ASSERT_EQ(std::memcmp(want, g.view.bank(bank) + i * 80, 80), 0)
                << "bank " << bank << " row " << i << " x " << x;
          }
        }
      }
    }
  }
}

// Two run tables hold the same lists: the same heads, pool and nodes field by field.
void expect_same_runs(const RenderWork& a, const RenderWork& b, int span) {
  ASSERT_EQ(a.pool_next, b.pool_next) << "span " << span;
  ASSERT_EQ(std::memcmp(a.row_heads, b.row_heads, sizeof a.row_heads), 0) << "span " << span;
  for (int i = 0; i < a.pool_next; ++i) {
    const RowRun &p = a.runs[i], &q = b.runs[i];
    ASSERT_TRUE(p.next == q.next && p.end_col == q.end_col && p.full == q.full && p.edge == q.edge)
        << "node " << i << " after span " << span;
  }
}

TEST(FastForms, SpanInsertionEqualsTheStepByStepMerge) {
  test::TestGame fast_game, slow_game;
  RenderWork& fast = fast_game.g().render;
  RenderWork& slow = slow_game.g().render;
  std::mt19937 rng(11);
  int span = 0;
  for (int frame = 0; frame < 400; ++frame) {
    // Up to past the pool's end, so that refusals for want of nodes are compared as well;
    // rows and ends outside the view are refused alike.
    const int spans = static_cast<int>(rng() % 1300);
    for (int i = 0; i < spans; ++i, ++span) {
      const int row = static_cast<int>(rng() % 114) - 2;
      const int a = static_cast<int>(rng() % 330) - 5;
      const int b =
          rng() % 3 == 0 ? a + static_cast<int>(rng() % 12) : static_cast<int>(rng() % 330) - 5;
      const uint16_t pattern = static_cast<uint16_t>(rng());
      insert_span(fast_game.g(), row, a, b, pattern);
      insert_span_reference(slow_game.g(), row, a, b, pattern);
      expect_same_runs(fast, slow, span);
      if (HasFatalFailure()) return;
    }
    output_runs(fast_game.g());
    output_runs(slow_game.g());
    empty_run_pool(fast);
    empty_run_pool(slow);
  }
}

// Sky and mountains painted straight into the view against the run lists written out: random
// attitudes, altitudes (the bomb flash, steep pitch, inverted, above the clouds) and positions
// around both mountains, now and then with the pool near its end or part used (so that the sky
// rows and the faces run out of nodes, or the faces are handed to the step-by-step forms), every
// frame on the view left by the one before.
TEST(FastForms, PaintedGroundEqualsTheRunLists) {
  test::TestGame direct, lists;
  direct.g().render.paint_direct = true;
  std::mt19937 rng(31);
  for (int frame = 0; frame < 20'000; ++frame) {
    const uint32_t x = 0xA000 + (rng() % 0x30000) - 0x18000;
    const uint32_t z = 0x8800 + (rng() % 0x30000) - 0x18000;
    const uint16_t altitude = static_cast<uint16_t>(rng() % 8 == 0 ? rng() % 12000 : rng() % 2400);
    const int16_t pitch =
        static_cast<int16_t>(rng() % 4 == 0 ? rng() % 513 - 256 : rng() % 61 - 30);
    const uint16_t roll = static_cast<uint16_t>(rng());
    const uint16_t heading = static_cast<uint16_t>(rng());
    const uint8_t inverted = rng() % 6 == 0 ? 0xFF : 0;
    const uint8_t impact = rng() % 20 == 0 ? 1 : 0;
    const int pool = rng() % 25 == 0   ? kRunNodeCount - static_cast<int>(rng() % 240)
                     : rng() % 25 == 0 ? kFirstPoolRun + static_cast<int>(rng() % kRunPoolNodes)
                                       : kFirstPoolRun;
    for (test::TestGame* t : {&direct, &lists}) {
      t->g().render.pool_next = static_cast<uint16_t>(pool);
      OwnAircraft& a = t->s().aircraft;
      a.pos_x = x, a.pos_z = z, a.altitude = altitude;
      a.pitch = pitch, a.roll = static_cast<int16_t>(roll), a.heading = heading;
      t->s().flight.inverted = inverted;
      t->s().weapons.impact_delay = impact;
      build_view_matrix(t->g());
      draw_sky(t->g());
      draw_terrain(t->g());
    }
    ASSERT_EQ(std::memcmp(&direct.g().view, &lists.g().view, sizeof(ViewBuffer)), 0)
        << "frame " << frame;
    ASSERT_EQ(direct.g().render.polygon_id, lists.g().render.polygon_id) << "frame " << frame;
    ASSERT_EQ(direct.g().render.pool_next, lists.g().render.pool_next);
  }
}

// Spans painted into the view against spans merged into the lists and written out, up to past
// the pool's end (so the refusals for want of nodes fall on the same spans), on seeded rows.
TEST(FastForms, PaintedSpansEqualTheMergedSpans) {
  test::TestGame direct, lists;
  direct.g().render.paint_direct = true;
  std::mt19937 rng(13);
  for (int frame = 0; frame < 1500; ++frame) {
    const int16_t pitch = static_cast<int16_t>(rng() % 61 - 30);
    const uint16_t roll = static_cast<uint16_t>(rng());
    for (test::TestGame* t : {&direct, &lists}) {
      t->s().aircraft.pitch = pitch;
      t->s().aircraft.roll = static_cast<int16_t>(roll);
      t->s().aircraft.altitude = 500;
      draw_sky(t->g());
    }
    const int spans = static_cast<int>(rng() % (frame % 8 == 0 ? 2000 : 150));
    for (int i = 0; i < spans; ++i) {
      const int row = static_cast<int>(rng() % 114) - 2;
      const int a = static_cast<int>(rng() % 330) - 5;
      const int b =
          rng() % 3 == 0 ? a + static_cast<int>(rng() % 12) : static_cast<int>(rng() % 330) - 5;
      const uint16_t pattern = static_cast<uint16_t>(rng());
      paint_span(direct.g(), row, a, b, pattern);
      insert_span(lists.g(), row, a, b, pattern);
      ASSERT_EQ(direct.g().render.pool_next, lists.g().render.pool_next) << "span " << i;
    }
    output_runs(lists.g());
    ASSERT_EQ(std::memcmp(&direct.g().view, &lists.g().view, sizeof(ViewBuffer)), 0)
        << "frame " << frame;
    empty_run_pool(direct.g().render);
    empty_run_pool(lists.g().render);
  }
}

// A frame's ground polygons filled together (kept, walked nearest first by their sides, the spans
// that nearer ones paint over whole left out) against the same polygons filled one by one, then
// the pool emptied and the crossings cleared: triangles and polygons of up to nine vertices,
// convex or not, slivers and dots, sharing corners and edges as the mountains' faces do, wholly
// in the view, across its sides and behind the eye, on a random view; and the frames the fast
// form hands to the reference (a crossing table holding higher ids, a pool near its end, seven
// polygons, ids about to wrap).
TEST(FastForms, FramePolygonsEqualThePolygonsOneByOne) {
  test::TestGame fast, ref;
  fast.g().render.paint_direct = ref.g().render.paint_direct = true;
  std::mt19937 rng(41);
  auto around = [&](int centre, int reach) {
    return centre + static_cast<int>(rng() % (2 * reach + 1)) - reach;
  };
  auto in_front = [](int sx, int sy) {
    return ClipInput{ViewPoint{ViewCoord{12800, 0}, ViewCoord{0, 0}, ViewCoord{0, 0}},
                     static_cast<int16_t>(sx), static_cast<int16_t>(sy)};
  };
  const int reaches[] = {1, 3, 12, 60, 200, 400};
  for (int frame = 0; frame < 40'000; ++frame) {
    const int count = frame % 97 == 0 ? 7 : static_cast<int>(rng() % 7);
    GroundPolygon p[7];
    ClipInput shared = in_front(around(0, 150), around(5, 60));
    for (int i = 0; i < count; ++i) {
      GroundPolygon& q = p[i];
      q.count = rng() % 4 == 0 ? 1 + static_cast<int>(rng() % 9) : 3;
      q.pattern = static_cast<uint16_t>(rng());
      const int reach = reaches[rng() % 6];
      const int cx = around(0, 170), cy = around(5, 60);
      for (int k = 0; k < q.count; ++k) {
        int sx = around(cx, reach), sy = around(cy, reach / 2 + 1);
        if (rng() % 3 != 0) sx = std::clamp(sx, -160, 159), sy = std::clamp(sy, -50, 59);
        if (rng() % 8 == 0 && k > 0) sx = q.v[k - 1].sx;  // an upright edge
        if (rng() % 8 == 0 && k > 0) sy = q.v[k - 1].sy;  // a level edge
        q.v[k] = in_front(sx, sy);
        if (rng() % 40 == 0) {  // behind the eye: cut at the near plane
          q.v[k].p.forward = ViewCoord{static_cast<uint16_t>(rng() % 400), 0x8000};
          q.v[k].p.lateral = ViewCoord{static_cast<uint16_t>(rng() % 4000), 0};
        }
      }
      if (rng() % 2 == 0) q.v[0] = shared;  // a corner shared with the polygons before
      if (i > 0 && q.count > 1 && p[i - 1].count > 1 && rng() % 4 == 0) {
        q.v[0] = p[i - 1].v[0];  // an edge shared with the polygon before, as a mountain's faces
        q.v[1] = p[i - 1].v[1];  // share one
      }
    }
    if (rng() % 16 == 0) {
      for (size_t i = 0; i < sizeof(ViewBuffer); ++i)
        reinterpret_cast<uint8_t*>(&fast.g().view)[i] = static_cast<uint8_t>(rng());
      ref.g().view = fast.g().view;
    }
    const int base = rng() % 30 == 0 ? 250 : 0;
    const int pool = rng() % 30 == 0 ? kRunNodeCount - static_cast<int>(rng() % 900) : 112;
    const bool stale = rng() % 30 == 0;
    for (test::TestGame* t : {&fast, &ref}) {
      RenderWork& w = t->g().render;
      w.pool_next = static_cast<uint16_t>(pool);
      if (stale) {  // entries of a higher id left in the table
        w.polygon_id = 3;
        walk_edge(t->g(), 10, 20, 300, 90, 0x5555);
      }
      w.polygon_id = static_cast<uint8_t>(base);
    }
    fill_frame_polygons(fast.g(), p, count);
    fill_frame_polygons_reference(ref.g(), p, count);
    const RenderWork &a = fast.g().render, &b = ref.g().render;
    ASSERT_EQ(std::memcmp(&fast.g().view, &ref.g().view, sizeof(ViewBuffer)), 0)
        << "frame " << frame;
    ASSERT_EQ(a.polygon_id, b.polygon_id) << "frame " << frame;
    ASSERT_EQ(a.pool_next, b.pool_next);
    ASSERT_EQ(std::memcmp(a.crossings, b.crossings, sizeof a.crossings), 0);
    ASSERT_EQ(a.crossing_max_id, b.crossing_max_id);
  }
}

// Panel pictures ORed and XORed onto the screen: the map symbols and the stores page at
// random places, in and out of the centre display, near and across both ends of screen
// memory, at any width, offset and height, onto the same random screen.
TEST(FastForms, PanelPicturesEqualTheRowByRowBlit) {
  test::TestGame fast, slow;
  std::mt19937 rng(4417);
  for (int i = 0; i < kScreenBytes; ++i) fast.m().screen[i] = static_cast<uint8_t>(rng());
  std::memcpy(slow.m().screen, fast.m().screen, kScreenBytes);
  const int offsets[] = {kPicOutlineLeft, kPicOutlineRight, kPicMissile,        kPicBomb,
                         kPicTankRight,   kPicTankLeft,     kPicSiteA,          kPicSam,
                         kPicSiteB,       kPicMountain,     kFirstMapSymbol - 1};
  for (int i = 0; i < 300'000; ++i) {
    const bool game_like = i % 2 == 0;
    const int offset = game_like ? offsets[rng() % std::size(offsets)]
                                 : static_cast<int>(rng() % (kPanelPicturesBytes + 8)) - 4;
    const int width = game_like ? 2 + static_cast<int>(rng() % 4) : static_cast<int>(rng() % 9);
    // Around the centre display, or anywhere from above the screen to below its last line.
    const int y =
        game_like ? 120 + static_cast<int>(rng() % 66) : static_cast<int>(rng() % 240) - 20;
    const int x =
        game_like ? 196 + static_cast<int>(rng() % 250) : static_cast<int>(rng() % 720) - 40;
    const int end_y = y + static_cast<int>(rng() % 46) - 2;
    const bool xor_rule = rng() % 2 == 0;
    if (xor_rule) {
      xor_panel_picture(fast.g(), y, x, offset, width, end_y);
      xor_panel_picture_reference(slow.g(), y, x, offset, width, end_y);
    } else {
      or_panel_picture(fast.g(), y, x, offset, width, end_y);
      or_panel_picture_reference(slow.g(), y, x, offset, width, end_y);
    }
    ASSERT_EQ(std::memcmp(fast.m().screen, slow.m().screen, kScreenBytes), 0)
        << (xor_rule ? "xor" : "or") << " y " << y << " x " << x << " offset " << offset
        << " width " << width << " end " << end_y;
    // Now and then a fresh screen, so that the ORs do not fill it.
    if (i % 512 == 511) {
      for (int k = 0; k < kScreenBytes; ++k) fast.m().screen[k] = static_cast<uint8_t>(rng());
      std::memcpy(slow.m().screen, fast.m().screen, kScreenBytes);
    }
  }
}

// Bars of any height and length at any place, off the screen's top and bottom and across the
// wrap, onto the same random screen: the bank-by-bank stores must be the line-by-line ones.
TEST(FastForms, BarsEqualTheLineByLineBars) {
  test::TestGame fast, slow;
  std::mt19937 rng(8086);
  for (int i = 0; i < kScreenBytes; ++i) fast.m().screen[i] = static_cast<uint8_t>(rng());
  std::memcpy(slow.m().screen, fast.m().screen, kScreenBytes);
  for (int i = 0; i < 200'000; ++i) {
    const int y = static_cast<int>(rng() % 260) - 30;
    const int col = static_cast<int>(rng() % 100) - 10;
    const int total = static_cast<int>(rng() % (i % 8 == 0 ? 250 : 40)) - 2;
    const int height = static_cast<int>(rng() % 44) - 2;
    const uint8_t fill = static_cast<uint8_t>(rng());
    draw_bar(fast.g(), y, col, height, total, fill);
    draw_bar_reference(slow.g(), y, col, height, total, fill);
    ASSERT_EQ(std::memcmp(fast.m().screen, slow.m().screen, kScreenBytes), 0)
        << "y " << y << " col " << col << " height " << height << " total " << total;
  }
}

// Random polygons of 1..9 vertices, from wholly on the screen to far past every side (and
// past the 16-bit range of a crossing's interpolation): the list that comes out, its count
// and every vertex, must be the four stages' own.
TEST(FastForms, ScreenClipPassingOverSidesEqualsAllFourStages) {
  std::mt19937 rng(24);
  const int reach[] = {60, 170, 400, 4000, 32000};
  for (int i = 0; i < 300'000; ++i) {
    const int n = 1 + static_cast<int>(rng() % 9);
    const int r = reach[rng() % 5];
    ClipVertex in[kClipListSize];
    for (int k = 0; k < n; ++k) {
      in[k].sx = static_cast<int16_t>(static_cast<int>(rng() % (2 * r + 1)) - r);
      in[k].sy = static_cast<int16_t>(static_cast<int>(rng() % (2 * r + 1)) - r);
    }
    ClipVertex fast[2][kClipListSize], ref[2][kClipListSize];
    std::copy(in, in + n, fast[0]);
    std::copy(in, in + n, ref[0]);
    ClipVertex* fast_out = nullptr;
    ClipVertex* ref_out = nullptr;
    const int nf = clip_to_screen(fast[0], fast[1], n, &fast_out);
    const int nr = clip_to_screen_reference(ref[0], ref[1], n, &ref_out);
    ASSERT_EQ(nf, nr) << "polygon " << i;
    for (int k = 0; k < nf; ++k) {
      ASSERT_EQ(fast_out[k].sx, ref_out[k].sx) << "polygon " << i << " vertex " << k;
      ASSERT_EQ(fast_out[k].sy, ref_out[k].sy) << "polygon " << i << " vertex " << k;
    }
  }
}

// Runs of dots down and up a column, as the radar bars draw them: every operation, on and off
// the screen's edges and across the wrap, onto the same random screen.
TEST(FastForms, DotRunsEqualTheDotByDotRuns) {
  test::TestGame fast, slow;
  std::mt19937 rng(162);
  for (int i = 0; i < kScreenBytes; ++i) fast.m().screen[i] = static_cast<uint8_t>(rng());
  std::memcpy(slow.m().screen, fast.m().screen, kScreenBytes);
  for (int i = 0; i < 200'000; ++i) {
    const int x = static_cast<int>(rng() % 340) - 10;
    const int y0 = static_cast<int>(rng() % 230) - 15;
    const int step = static_cast<int>(rng() % 5) - 2;
    const int count = static_cast<int>(rng() % (i % 8 == 0 ? 230 : 40)) - 2;
    const Dot op = static_cast<Dot>(rng() % 6);
    dot_run(fast.g(), x, y0, step, count, op);
    dot_run_reference(slow.g(), x, y0, step, count, op);
    ASSERT_EQ(std::memcmp(fast.m().screen, slow.m().screen, kScreenBytes), 0)
        << "x " << x << " y0 " << y0 << " step " << step << " count " << count << " op "
        << static_cast<int>(op);
  }
}

VEX_TARGET_AVX2 void and_or_run_32(uint8_t* v, const uint8_t* k, const uint8_t* f, int n) {
  and_or_run<32>(v, k, f, n);
}
VEX_TARGET_AVX2 void copy_run_32(uint8_t* d, const uint8_t* s, int n) { copy_run<32>(d, s, n); }

// The row runs of the view in both widths against a byte loop, over every length the view
// uses and random ones, the pictures' alignment kept and the view's any.
TEST(FastForms, WideRowRunsEqualTheByteLoop) {
  std::mt19937 rng(32);
  alignas(16) uint8_t mask[4416], frame[4416];
  uint8_t view[4432], want[4432], got[4432];
  for (int i = 0; i < 4000; ++i) {
    const int lengths[] = {16, 80, 400, 4000, 4400};
    const int n = i < 2000 ? lengths[i % 5] : 16 * (1 + static_cast<int>(rng() % 275));
    const int shift = static_cast<int>(rng() % 16);
    for (auto* b : {mask, frame})
      for (int k = 0; k < n; ++k) b[k] = static_cast<uint8_t>(rng());
    for (int k = 0; k < n + 16; ++k) view[k] = static_cast<uint8_t>(rng());
    for (int k = 0; k < n + 16; ++k) want[k] = view[k];
    for (int k = 0; k < n; ++k)
      want[shift + k] = static_cast<uint8_t>((view[shift + k] & mask[k]) | frame[k]);
    std::memcpy(got, view, sizeof got);
    and_or_run<16>(got + shift, mask, frame, n);
    ASSERT_EQ(std::memcmp(got, want, n + 16), 0) << "and-or 16, length " << n;
    std::memcpy(got, view, sizeof got);
    copy_run<16>(got + shift, frame, n);
    for (int k = 0; k < n; ++k) ASSERT_EQ(got[shift + k], frame[k]) << "copy 16, length " << n;
    if (!cpu_has_avx2()) continue;
    std::memcpy(got, view, sizeof got);
    and_or_run_32(got + shift, mask, frame, n);
    ASSERT_EQ(std::memcmp(got, want, n + 16), 0) << "and-or 32, length " << n;
    std::memcpy(got, view, sizeof got);
    copy_run_32(got + shift, frame, n);
    for (int k = 0; k < n; ++k) ASSERT_EQ(got[shift + k], frame[k]) << "copy 32, length " << n;
    ASSERT_EQ(std::memcmp(got, view, shift), 0);
    ASSERT_EQ(std::memcmp(got + shift + n, view + shift + n, 16 - shift), 0);
  }
}

}  // namespace
}  // namespace vex
