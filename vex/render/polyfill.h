// Polygon clipping and the row-run fill buffer.
//
// The ground of the view is not painted pixel by pixel: every view scanline holds an ordered
// list of runs of 16-bit words sharing one pattern, filled polygons are merged into those
// lists in painter's order, and output_runs writes all of it into the ViewBuffer once a
// frame. The lists live in RenderWork (render_work.h). The game's frames take the short way with
// the same result (RenderWork::paint_direct): the sky rows and then each span in painter's order
// straight into the ViewBuffer, the pool's nodes only counted.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "vex/render/fixmath_state.h"
#include "vex/render/render_work.h"

namespace vex {

struct Game;

// A polygon vertex in view space with its projected offsets (used when it is in front of
// the near plane).
struct ClipInput {
  ViewPoint p;
  int16_t sx, sy;
};

// Writes a stored word (low byte = left four pixels) at word column col of a view row.
inline void store_word(uint8_t* row, int col, uint16_t word) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(row + 2 * col, &word, 2);  // one 16-bit store
  } else {
    row[2 * col] = static_cast<uint8_t>(word);
    row[2 * col + 1] = static_cast<uint8_t>(word >> 8);
  }
}

// A stored word as it lies in memory (low byte first), as a native 16-bit value.
inline uint16_t memory_order(uint16_t word) {
  if constexpr (std::endian::native == std::endian::little) return word;
  return static_cast<uint16_t>((word >> 8) | (word << 8));
}

// Pixel masks within a stored word: pixels 0..k-1 and k+1..7.
uint16_t before_mask(int k);
uint16_t after_mask(int k);

// Run pool and crossing table.
// kNoRun when the pool is used up.
inline uint16_t take_run(RenderWork& w) {
  if (w.pool_next >= kRunNodeCount) return kNoRun;
  return w.pool_next++;
}
void empty_run_pool(RenderWork& w);
void clear_crossings(RenderWork& w);

// The whole pipeline for one convex polygon of 1..9 view-space vertices: near-plane clip,
// the four screen-edge clips, then the fill. Dropped when a stage leaves no vertex or 10 or
// more.
void clip_and_fill_polygon(Game& g, const ClipInput* v, int count, uint16_t pattern);

// One clipping stage each: input list and count -> output list, returns the output count.
// `out` must hold kClipListSize vertices; a stage never writes more.
int clip_near(const ClipInput* in, int count, ClipVertex* out);
int clip_left(const ClipVertex* in, int count, ClipVertex* out);
int clip_right(const ClipVertex* in, int count, ClipVertex* out);
int clip_top(const ClipVertex* in, int count, ClipVertex* out);
int clip_bottom(const ClipVertex* in, int count, ClipVertex* out);
// The four screen-edge stages over `list` (n vertices after the near clip), with `spare` as
// the second list: returns the count (0 when dropped) and sets `result` to the list holding
// it. The fast form passes over the sides the polygon lies wholly inside of; the reference
// runs all four.
int clip_to_screen(ClipVertex* list, ClipVertex* spare, int n, ClipVertex** result);
int clip_to_screen_reference(ClipVertex* list, ClipVertex* spare, int n, ClipVertex** result);

// Walks every edge of a clipped polygon (offsets from the centre), closing edge included.
void fill_polygon(Game& g, const ClipVertex* v, int count, uint16_t pattern);
// One edge in absolute screen coordinates: records crossings, inserts spans.
void walk_edge(Game& g, int x1, int y1, int x2, int y2, uint16_t pattern);
// One polygon of a frame's ground, as clip_and_fill_polygon takes it.
struct GroundPolygon {
  ClipInput v[kMaxClipVertices];
  int count;
  uint16_t pattern;
};
// A frame's ground polygons (the mountains' faces, at most kFramePolygons), in painter's order:
// each clipped and filled as clip_and_fill_polygon does, then the runs written out (without
// paint_direct), the pool emptied and the crossing table cleared. The reference does just that,
// one polygon after another. The fast form, for the game's frames (paint_direct, no entry of the
// crossing table above the polygon id, no span refused for want of nodes), keeps the clipped
// polygons and walks them nearest first, each by its left and right sides at once (one step a
// row for both, with the edge walks' crossings and rule), leaves out every span that nearer
// polygons' spans paint over whole, and paints the rest in painter's order. Neither the pool
// nor the crossing table is used: both are emptied at the end.
void fill_frame_polygons(Game& g, const GroundPolygon* p, int count);
void fill_frame_polygons_reference(Game& g, const GroundPolygon* p, int count);

// Merges one span into a scanline's runs: pixels strictly between the ends take the pattern,
// the two end pixels become colour 0. Dropped when the pool cannot supply its nodes.
void insert_span(Game& g, int row, int xa, int xb, uint16_t pattern);
void insert_span_reference(Game& g, int row, int xa, int xb, uint16_t pattern);
// The same span painted straight into the view row (RenderWork::paint_direct): the pool's
// nodes are counted as insert_span would take them, and a span is refused where it would be.
void paint_span(Game& g, int row, int xa, int xb, uint16_t pattern);
// Writes all 110 scanlines into the ViewBuffer and puts every row back on the default run.
void output_runs(Game& g);
// The same a word at a time: the reference the fast form is tested against.
void output_runs_reference(Game& g);

}  // namespace vex
