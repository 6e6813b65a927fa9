/*
 * Draws rectangles, lines, polygons and ellipses as colour indices on a Canvas. Filled areas limit
 * their loops to the canvas first, while lines and frames keep their true coordinates and rely on
 * Canvas::set to drop the pixels outside. Nothing is kept between calls, so a later shape simply
 * overwrites an earlier one.
 */
#include "tools/picture_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace picture_tool {

namespace {

void order(int& a, int& b) {
  if (a > b) std::swap(a, b);
}

// Puts the corners in order and cuts the rectangle to the canvas, so that no loop runs over
// more than the canvas whatever a source asks for. False when nothing is left.
bool clip(int& x0, int& y0, int& x1, int& y1) {
  // Ordering comes before cutting: 330..-5 becomes -5..330 and then 0..319, while 400..500 becomes
  // 400..319 and counts as empty.
  order(x0, x1);
  order(y0, y1);
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, kWidth - 1);
  y1 = std::min(y1, kHeight - 1);
  return x0 <= x1 && y0 <= y1;
}

// Whether the pixel centre (x, y) lies inside the ellipse with radii rx + grow, ry + grow.
bool in_ellipse(int x, int y, int cx, int cy, int rx, int ry, double grow) {
  // At grow 0.5 a radius of 0 becomes 0.5 and holds just the centre row or column; at -0.5 it
  // turns negative, so nothing is inside.
  const double ax = rx + grow;
  const double ay = ry + grow;
  if (ax <= 0 || ay <= 0) return false;
  const double dx = (x - cx) / ax;
  const double dy = (y - cy) / ay;
  return dx * dx + dy * dy <= 1.0;
}

}  // namespace

void fill_rect(Canvas& c, int x0, int y0, int x1, int y1, uint8_t colour) {
  if (!clip(x0, y0, x1, y1)) return;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) c.set(x, y, colour);
}

void frame_rect(Canvas& c, int x0, int y0, int x1, int y1, uint8_t colour) {
  bevel_rect(c, x0, y0, x1, y1, colour, colour);
}

void bevel_rect(Canvas& c, int x0, int y0, int x1, int y1, uint8_t light, uint8_t dark) {
  order(x0, x1);
  order(y0, y1);
  // The corners are ordered but not cut, because cutting would pull an edge that lies outside the
  // canvas onto its border. Both rows include the corners, so the top right one is light and the
  // bottom left one dark.
  for (int x = std::max(x0, 0); x <= std::min(x1, kWidth - 1); ++x) {
    c.set(x, y0, light);
    c.set(x, y1, dark);
  }
  for (int y = std::max(y0 + 1, 0); y < std::min(y1, kHeight); ++y) {
    c.set(x0, y, light);
    c.set(x1, y, dark);
  }
}

void dither_rect(Canvas& c, int x0, int y0, int x1, int y1, uint8_t c0, uint8_t c1) {
  if (!clip(x0, y0, x1, y1)) return;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) c.set(x, y, ((x + y) & 1) ? c1 : c0);
}

void draw_dotted_line(Canvas& c, int x0, int y0, int x1, int y1, int step, uint8_t colour) {
  walk_line(x0, y0, x1, y1, [&](int i, int x, int y) {
    // i also counts pixels outside the canvas, so the dots keep their phase from the first end
    // point. Testing step first keeps 0 out of the remainder.
    if (step <= 1 || i % step == 0) c.set(x, y, colour);
  });
}

void draw_line(Canvas& c, int x0, int y0, int x1, int y1, uint8_t colour) {
  draw_dotted_line(c, x0, y0, x1, y1, 1, colour);
}

void fill_polygon(Canvas& c, const std::vector<Point>& pts, uint8_t colour) {
  if (pts.empty()) return;
  int ymin = pts[0].y;
  int ymax = pts[0].y;
  for (const Point& p : pts) {
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
  ymin = std::max(ymin, 0);
  ymax = std::min(ymax, kHeight - 1);
  const size_t n = pts.size();
  std::vector<double> xs;
  for (int y = ymin; y <= ymax; ++y) {
    // Crossings of the scanline through the pixel centres, each edge half-open at its lower
    // end so that a vertex on the line counts once.
    xs.clear();
    const double yc = y;
    for (size_t i = 0; i < n; ++i) {
      const Point a = pts[i];
      const Point b = pts[(i + 1) % n];
      if (a.y == b.y) continue;
      const bool up = a.y < b.y;
      const Point lo = up ? a : b;
      const Point hi = up ? b : a;
      if (yc < lo.y || yc >= hi.y) continue;
      xs.push_back(lo.x + (yc - lo.y) * (hi.x - lo.x) / double(hi.y - lo.y));
    }
    std::sort(xs.begin(), xs.end());
    // Sorted crossings pair up as entry and exit, the even-odd rule. An edge from (0, 0) to (10,
    // 4) crosses row 1 at 2.5: as a left edge it starts at 3, as a right edge it ends at 2. The
    // 1e-9 keeps rounding from losing a pixel exactly on an edge.
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      const int xa = static_cast<int>(std::ceil(xs[i] - 1e-9));
      const int xb = static_cast<int>(std::floor(xs[i + 1] + 1e-9));
      for (int x = std::max(xa, 0); x <= std::min(xb, kWidth - 1); ++x) c.set(x, y, colour);
    }
  }
  // The outline supplies what the half-open test skips: horizontal edges and the lowest row.
  for (size_t i = 0; i < n; ++i) {
    const Point a = pts[i];
    const Point b = pts[(i + 1) % n];
    draw_line(c, a.x, a.y, b.x, b.y, colour);
  }
}

void fill_ellipse(Canvas& c, int cx, int cy, int rx, int ry, uint8_t colour) {
  int x0 = cx - rx, y0 = cy - ry, x1 = cx + rx, y1 = cy + ry;
  if (!clip(x0, y0, x1, y1)) return;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (in_ellipse(x, y, cx, cy, rx, ry, 0.5)) c.set(x, y, colour);
}

namespace {

void ring_pixels(Canvas& c, int cx, int cy, int rx, int ry, uint8_t colour, bool dotted) {
  int x0 = cx - rx, y0 = cy - ry, x1 = cx + rx, y1 = cy + ry;
  if (!clip(x0, y0, x1, y1)) return;
  // The ring is the half-pixel larger ellipse minus the half-pixel smaller one. With both radii 3,
  // the pixel 3 to the right of the centre is inside 3.5 but outside 2.5 and is drawn; the one 2
  // to the right is inside both and is not.
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (in_ellipse(x, y, cx, cy, rx, ry, 0.5) && !in_ellipse(x, y, cx, cy, rx, ry, -0.5) &&
          (!dotted || ((x + y) & 1) == 0))
        c.set(x, y, colour);
}

}  // namespace

void ring_ellipse(Canvas& c, int cx, int cy, int rx, int ry, uint8_t colour) {
  ring_pixels(c, cx, cy, rx, ry, colour, false);
}

void dotted_ring_ellipse(Canvas& c, int cx, int cy, int rx, int ry, uint8_t colour) {
  ring_pixels(c, cx, cy, rx, ry, colour, true);
}

}  // namespace picture_tool
