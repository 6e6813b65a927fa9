// A 320 x 200 picture being drawn: one colour index per pixel, and the few shapes the
// picture sources are made of. Every shape clips to the picture, so no source can write
// outside it.
#pragma once

#include <cstdint>
#include <vector>

namespace picture_tool {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
// Colours 0..3 are the screen's; kView marks a cockpit pixel through which the view shows.
constexpr uint8_t kView = 4;

struct Point {
  int x = 0;
  int y = 0;
};

struct Canvas {
  uint8_t px[kHeight][kWidth] = {};

  void set(int x, int y, uint8_t c) {
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) px[y][x] = c;
  }
  uint8_t get(int x, int y) const {
    return (x >= 0 && x < kWidth && y >= 0 && y < kHeight) ? px[y][x] : 0;
  }
};

// Visits the pixels of a straight line from (x0, y0) to (x1, y1), both ends included, in
// order: plot(i, x, y) with i counting from 0.
template <class Plot>
void walk_line(int x0, int y0, int x1, int y1, Plot plot) {
  const int dx = x1 > x0 ? x1 - x0 : x0 - x1;
  const int dy = -(y1 > y0 ? y1 - y0 : y0 - y1);
  const int sx = x0 < x1 ? 1 : -1;
  const int sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (int i = 0;; ++i) {
    plot(i, x0, y0);
    if (x0 == x1 && y0 == y1) return;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// Rectangles take inclusive corners in any order.
void fill_rect(Canvas& c, int x0, int y0, int x1, int y1, uint8_t colour);
void frame_rect(Canvas& c, int x0, int y0, int x1, int y1, uint8_t colour);
// A 1-pixel frame lit from the top left: top and left edges `light`, bottom and right `dark`.
void bevel_rect(Canvas& c, int x0, int y0, int x1, int y1, uint8_t light, uint8_t dark);
// A checkerboard: pixels with x + y even get c0, the others c1.
void dither_rect(Canvas& c, int x0, int y0, int x1, int y1, uint8_t c0, uint8_t c1);
// A straight line including both end points.
void draw_line(Canvas& c, int x0, int y0, int x1, int y1, uint8_t colour);
// Every step-th pixel of a line, starting with the first end point.
void draw_dotted_line(Canvas& c, int x0, int y0, int x1, int y1, int step, uint8_t colour);
// A filled polygon whose vertices are pixel centres; its outline is included.
void fill_polygon(Canvas& c, const std::vector<Point>& pts, uint8_t colour);
// Ellipses centred on a pixel with radii in pixels (0 gives a single row or column).
void fill_ellipse(Canvas& c, int cx, int cy, int rx, int ry, uint8_t colour);
void ring_ellipse(Canvas& c, int cx, int cy, int rx, int ry, uint8_t colour);
// The outline drawn dotted: only its pixels with x + y even.
void dotted_ring_ellipse(Canvas& c, int cx, int cy, int rx, int ry, uint8_t colour);

}  // namespace picture_tool
