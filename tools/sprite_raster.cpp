/*
 * Turns shapes in art units into a grid of colour codes by testing 16 points in each pixel against
 * every shape. Stars must go through expand first, since extent and the sampling treat whatever is
 * not a polygon or ellipse as a line. extent and box_for find the size a drawing needs, rasterise
 * fills it, and add_outline and add_mark then edit the finished grid. They share one convention:
 * the anchor, picture-space (0, 0), lies at column 2w and row h / 2, rounded down.
 */
#include "tools/sprite_raster.h"

#include <algorithm>
#include <cmath>

namespace sprite_tool {

// Stars become polygons.
std::vector<Shape> expand(const std::vector<Shape>& in) {
  std::vector<Shape> out;
  for (const Shape& s : in) {
    if (s.kind != Kind::Star) {
      out.push_back(s);
      continue;
    }
    Shape p;
    p.kind = Kind::Poly;
    p.colour = s.colour;
    for (int i = 0; i < 2 * s.star_points; ++i) {
      // Five points give ten corners 36 degrees apart. Angle 0 points up and angles grow
      // clockwise, as y points down.
      const double a = (s.star_turn + i * 180.0 / s.star_points) * kPi / 180.0;
      const double r = (i % 2) ? s.rx : s.ry;
      // Heights are divided by 1.2: a radius of 6 reaches 6 units sideways but 5 up.
      p.pts.push_back({s.pts[0].x + r * std::sin(a), s.pts[0].y - r * std::cos(a) / 1.2});
    }
    out.push_back(p);
  }
  return out;
}

Extent extent(const std::vector<Shape>& shapes, const Transform& t) {
  Extent e;
  for (const Shape& s : shapes) {
    if (s.kind == Kind::Poly) {
      for (Pt p : s.pts) e.add(t.fwd(p));
    } else if (s.kind == Kind::Ellipse) {
      // Walks the rim in steps of 5 degrees, because after a turn the outermost points are no
      // longer at the ends of the axes.
      for (int i = 0; i < 72; ++i) {
        const double a = i * kPi / 36;
        e.add(t.fwd({s.pts[0].x + s.rx * std::cos(a), s.pts[0].y + s.ry * std::sin(a)}));
      }
    } else {
      // Must match the half width used in sample, or lines would be cut off at the picture's edge.
      const double half = (s.width_px ? s.width : s.width * t.line_scale()) / 2;
      for (Pt p : s.pts) {
        const Pt q = t.fwd(p);
        e.add({q.x - half, q.y - half});
        e.add({q.x + half, q.y + half});
      }
    }
  }
  return e;
}

namespace {

// Counts the edges crossed to the right of the point; an odd number means inside. The uneven
// comparison of y counts a shared corner once and skips level edges, so the division is never by
// zero.
bool inside_poly(const std::vector<Pt>& pts, Pt p) {
  bool in = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const Pt a = pts[i], b = pts[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

double seg_dist(Pt p, Pt a, Pt b, double* along) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  // Clamping gives lines round ends: from (5, 4) to the segment (0, 0)-(2, 0), t falls from 2.5 to
  // 1 and the distance is 5.
  t = std::clamp(t, 0.0, 1.0);
  if (along) *along = t;
  const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
  return std::sqrt(ex * ex + ey * ey);
}

// Colour of a picture-space point, or -1: the nearest model face there, then the flat
// shapes over it in their order.
int sample(const std::vector<Shape>& shapes, const Transform& t, Pt p) {
  const Pt a = t.inv(p);
  int colour = -1;
  double nearest = 1e300;
  for (const Shape& s : shapes) {
    if (s.colour < 0) continue;
    bool hit = false;
    double depth = 0;
    if (s.kind == Kind::Poly) {
      hit = inside_poly(s.pts, a);
      if (hit && s.model) depth = s.pa * a.x + s.pb * a.y + s.pc;
    } else if (s.kind == Kind::Ellipse) {
      const double dx = (a.x - s.pts[0].x) / s.rx, dy = (a.y - s.pts[0].y) / s.ry;
      hit = dx * dx + dy * dy <= 1.0;
    } else {
      const double half = (s.width_px ? s.width : s.width * t.line_scale()) / 2;
      for (size_t i = 0; i + 1 < s.pts.size() && !hit; ++i) {
        double along = 0;
        hit = seg_dist(p, t.fwd(s.pts[i]), t.fwd(s.pts[i + 1]), &along) <= half;
        if (hit && s.model) depth = s.depth[i] + along * (s.depth[i + 1] - s.depth[i]);
      }
      if (s.pts.size() == 1) hit = seg_dist(p, t.fwd(s.pts[0]), t.fwd(s.pts[0]), nullptr) <= half;
    }
    if (!hit) continue;
    if (s.model) {
      // A decal at depth 10.5 counts as 9.75 and so shows over a face at 10. On equal depths the
      // earlier shape stays.
      if (s.decal) depth -= 0.75;
      if (depth < nearest) {
        nearest = depth;
        colour = s.colour;
      }
    } else {
      // Flat shapes ignore depth, so the model's shapes must come before them in the list.
      colour = s.colour;
    }
  }
  return colour;
}

}  // namespace

// The smallest picture that holds the extent around its anchor (and a ring of one pixel).
std::pair<int, int> box_for(const Extent& e, int margin) {
  const double half = std::max(e.left, e.right) + margin;
  // The anchor is in the middle of 4w pixels, so 2w must reach half: left 5, right 7 and margin 1
  // give 8, hence w = 4. The 1e-6 keeps rounding noise from adding a byte.
  const int w = std::max(1, static_cast<int>(std::ceil(half / 2 - 1e-6)));
  int h = 1;
  while (h / 2 < e.up + margin - 1e-6 || 2 * h - h / 2 < e.down + margin - 1e-6) ++h;
  return {w, h};
}

Raster rasterise(const std::vector<Shape>& shapes, const Transform& t, int w, int h, bool plain) {
  Raster r;
  r.w = w;
  r.h = h;
  r.px.assign(static_cast<size_t>(4 * w) * (2 * h), -1);
  constexpr int kSub = 4;
  for (int y = 0; y < 2 * h; ++y) {
    for (int x = 0; x < 4 * w; ++x) {
      int count[kColourCodes + 1] = {};
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx) {
          const Pt p{x - 2.0 * w + (sx + 0.5) / kSub, y - h / 2 + (sy + 0.5) / kSub};
          count[sample(shapes, t, p) + 1]++;
        }
      const int opaque = kSub * kSub - count[0];
      // Of 16 points, 5 are too few (40 < 48) and 6 are enough.
      if (opaque * 8 < kSub * kSub * 3) continue;  // under 3/8 covered: left transparent
      int best = 1;
      // Transparent points don't compete, and a tie goes to the higher code.
      for (int c = 2; c <= kColourCodes; ++c)
        if (count[c] >= count[best]) best = c;
      r.at(x, y) = resolve_colour(best - 1, x, y, plain);
    }
  }
  return r;
}

void add_outline(Raster& r, int colour) {
  const Raster src = r;
  for (int y = 0; y < 2 * r.h; ++y)
    for (int x = 0; x < 4 * r.w; ++x) {
      if (src.at(x, y) >= 0) continue;
      // Pixels already in the outline colour get no ring, so a second call adds nothing. Diagonal
      // neighbours don't count.
      auto solid = [&](int xx, int yy) {
        return xx >= 0 && yy >= 0 && xx < 4 * r.w && yy < 2 * r.h && src.at(xx, yy) >= 0 &&
               src.at(xx, yy) != colour;
      };
      if (solid(x - 1, y) || solid(x + 1, y) || solid(x, y - 1) || solid(x, y + 1))
        r.at(x, y) = colour;
    }
}

void add_mark(Raster& r, int colour) {
  int opaque = 0;
  for (int v : r.px) opaque += v >= 0;
  if (opaque >= 2) return;
  // The mark is a block of two by two pixels at the anchor; a pixel already drawn there keeps its
  // colour.
  const int cx = 2 * r.w, cy = r.h / 2;
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = -1; dx < 1; ++dx) {
      const int x = cx + dx, y = cy + dy;
      if (x >= 0 && y >= 0 && x < 4 * r.w && y < 2 * r.h && r.at(x, y) < 0) r.at(x, y) = colour;
    }
}

// Picture bytes: header then even and odd bitmaps.

}  // namespace sprite_tool
