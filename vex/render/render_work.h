// Work areas of the view renderer outside the state block: the row-run fill buffer (run pool,
// row heads, default run, crossing table), the clip lists and the horizon tables.
//
// All of it is rebuilt every frame, so none of it belongs in a saved game.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

constexpr int kViewWords = 40;       // 16-bit words per view scanline (8 pixels each)
constexpr int kRunPoolNodes = 2000;  // run nodes per frame
constexpr uint16_t kNoRun = 0;       // the "none" link
constexpr uint16_t kDefaultRun = 1;  // node index of the shared default run
constexpr uint16_t kFirstPoolRun = 2;
constexpr uint16_t kRunNodeCount = kFirstPoolRun + kRunPoolNodes;
constexpr int kClipListSize = 30;    // enough for any stage output of a 9-vertex polygon
constexpr int kMaxClipVertices = 9;  // polygons with more vertices after a stage are dropped

// One run of a scanline's list: the words from the previous run's end_col + 1 up to end_col,
// every word `full` except the last, which is `edge`. Patterns are stored words (low byte =
// left four pixels).
struct RowRun {
  uint16_t next;    // next run of the scanline, or kNoRun
  uint8_t end_col;  // last word column of the run (0..39)
  uint16_t full;
  uint16_t edge;
};
static_assert(sizeof(RowRun) == 8);

// The first edge crossing recorded on a scanline for the polygon being filled.
struct Crossing {
  uint16_t first_x;
  uint8_t first_id;
  uint8_t second_id;
};

// A clipped vertex: screen offsets from the projection centre (160, 50).
struct ClipVertex {
  int16_t sx, sy;
};

// The polygons of a frame's ground (the mountains' faces), kept once clipped, in painter's
// order, by fill_frame_polygons (polyfill.h).
constexpr int kFramePolygons = 6;
constexpr int kCoverRows = 112;
struct KeptFace {
  ClipVertex v[kMaxClipVertices];
  uint8_t count;
  uint16_t pattern;
};

struct RenderWork {
  // Node 0 is never used (its index means "none"), node 1 is the default run, nodes 2..2001
  // the pool, handed out by bumping pool_next.
  RowRun runs[kRunNodeCount] = {};
  uint16_t pool_next = kFirstPoolRun;
  uint16_t row_heads[110] = {};
  Crossing crossings[110] = {};
  uint8_t polygon_id = 0;
  // The game's frames paint the sky rows and the spans straight into the view buffer, taking
  // nodes from the pool by count only (so a span is refused exactly where the lists would run
  // out); the lists themselves are the reference that form is tested against.
  bool paint_direct = false;
  // The highest polygon id in the crossing table (0 once it is cleared), and whether an edge walk
  // has written the table since (a clear table need not be cleared again).
  uint8_t crossing_max_id = 0;
  bool crossings_written = false;
  // fill_frame_polygons' work: the clipped polygons, each one's spans left to paint (row, left
  // and right end packed), and on every row a stretch that the nearer polygons' spans paint
  // (left past right: none).
  KeptFace kept[kFramePolygons] = {};
  uint32_t visible[kFramePolygons][110] = {};
  uint8_t visible_count[kFramePolygons] = {};
  // (Rounded up to four rows, so that they are cleared and written four at a time.)
  alignas(16) int32_t cover_left[kCoverRows] = {};
  alignas(16) int32_t cover_right[kCoverRows] = {};
  ClipVertex clip_lists[2][kClipListSize] = {};

  // Sky: crossing column of every scanline (even bank, odd bank) and this frame's masks.
  uint16_t horizon_x[2][55] = {};
  uint16_t haze = 0;
  uint16_t swap_mask = 0;
  uint16_t invert_mask = 0;

  // Start-up state: every row on the default run, the pool empty, the crossing table clear.
  RenderWork();
};

}  // namespace vex
