// Drawing a picture source at one size and rotation: shapes sampled onto the picture's pixels,
// then the outline ring and the dot that keeps a tiny picture visible.
#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "tools/sprite_source.h"

namespace sprite_tool {

// Art space (level-0 units) to picture space: scale, then turn clockwise on the screen.
struct Transform {
  double sx = 1, sy = 1;
  double c = 1, s = 0;  // cos, sin of the clockwise turn (y points down)
  Pt fwd(Pt a) const {
    const double x = a.x * sx, y = a.y * sy;
    return {x * c - y * s, x * s + y * c};
  }
  Pt inv(Pt p) const {
    const double x = p.x * c + p.y * s, y = -p.x * s + p.y * c;
    return {x / sx, y / sy};
  }
  double line_scale() const { return std::sqrt(sx * sy); }
};

struct Extent {
  double left = 0, right = 0, up = 0, down = 0;  // distances from the anchor
  void add(Pt p) {
    left = std::max(left, -p.x);
    right = std::max(right, p.x);
    up = std::max(up, -p.y);
    down = std::max(down, p.y);
  }
};

// The extent of shapes around the anchor, through a transform.
Extent extent(const std::vector<Shape>& shapes, const Transform& t);

struct Raster {
  int w = 0, h = 0;     // bytes, rows
  std::vector<int> px;  // 4w x 2h, -1 transparent
  int at(int x, int y) const { return px[y * 4 * w + x]; }
  int& at(int x, int y) { return px[y * 4 * w + x]; }
};

// Stars become polygons.
std::vector<Shape> expand(const std::vector<Shape>& in);
// The smallest picture that holds the extent around its anchor (and a ring of `margin`).
std::pair<int, int> box_for(const Extent& e, int margin);
// Samples the shapes onto a picture of w bytes by h rows: a pixel takes the colour covering
// most of it, or stays transparent when under 3/8 of it is covered. A plain picture shows each
// dither as its first colour.
Raster rasterise(const std::vector<Shape>& shapes, const Transform& t, int w, int h,
                 bool plain = false);
// Rings every shape with the colour, and puts the mark on a picture of fewer than 2 pixels.
void add_outline(Raster& r, int colour);
void add_mark(Raster& r, int colour);

}  // namespace sprite_tool
