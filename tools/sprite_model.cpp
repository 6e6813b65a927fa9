#include "tools/sprite_model.h"

#include <algorithm>
#include <cmath>

namespace sprite_tool {

namespace {

// Projects faces with the set's camera into shapes that keep their depth, put under `flat`.
void project_faces(const SetSource& set, const std::vector<Face>& faces, std::vector<Shape>& flat) {
  if (faces.empty()) return;
  const double yaw = set.yaw * kPi / 180, elev = set.elev * kPi / 180;
  auto view = [&](Vec3 v, double* depth) {
    const double sx = v.x * std::cos(yaw) + v.z * std::sin(yaw);
    const double d = -v.x * std::sin(yaw) + v.z * std::cos(yaw);
    const double sy = -v.y * std::cos(elev) - d * std::sin(elev);
    *depth = (d * std::cos(elev) - v.y * std::sin(elev)) * set.model_scale;
    return Pt{set.offset.x + sx * set.model_scale,
              set.offset.y + sy * set.model_scale / set.aspect};
  };
  // Direction from the model towards the camera, in model space.
  const Vec3 to_camera{std::sin(yaw) * std::cos(elev), std::sin(elev),
                       -std::cos(yaw) * std::cos(elev)};
  std::vector<Shape> shapes;
  for (const Face& f : faces) {
    if (f.has_normal &&
        f.normal.x * to_camera.x + f.normal.y * to_camera.y + f.normal.z * to_camera.z <= 1e-9)
      continue;  // a box face turned away
    Shape s;
    s.colour = f.colour;
    s.kind = f.line_width > 0 ? Kind::Line : Kind::Poly;
    s.width = f.line_width * (f.width_px ? 1 : set.model_scale);
    s.width_px = f.width_px;
    s.model = true;
    s.decal = f.decal;
    for (const Vec3& v : f.pts) {
      double d = 0;
      s.pts.push_back(view(v, &d));
      s.depth.push_back(d);
    }
    shapes.push_back(s);
  }
  shapes.insert(shapes.end(), flat.begin(), flat.end());
  flat = std::move(shapes);
}

}  // namespace

// Projects the model's faces into shapes that keep their depth; they lie under the flat shapes.
void project_model(SetSource& set) {
  project_faces(set, set.faces, set.shapes);
  for (auto& [level, d] : set.far) project_faces(set, d.faces, d.shapes);
}

// The depth plane of each model face, from its three most spread-out points.
void depth_planes(std::vector<Shape>& shapes) {
  for (Shape& s : shapes) {
    if (!s.model || s.kind != Kind::Poly) continue;
    double best = 0;
    const size_t n = s.pts.size();
    for (size_t i = 0; i < n; ++i)
      for (size_t j = i + 1; j < n; ++j)
        for (size_t k = j + 1; k < n; ++k) {
          const Pt a = s.pts[i], b = s.pts[j], c = s.pts[k];
          const double det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
          if (std::fabs(det) <= best) continue;
          best = std::fabs(det);
          const double da = s.depth[i], db = s.depth[j], dc = s.depth[k];
          s.pa = ((db - da) * (c.y - a.y) - (dc - da) * (b.y - a.y)) / det;
          s.pb = ((dc - da) * (b.x - a.x) - (db - da) * (c.x - a.x)) / det;
          s.pc = da - s.pa * a.x - s.pb * a.y;
        }
    if (best < 1e-9) s.colour = -1;  // seen edge-on: nothing to draw
  }
}

// Scales and moves the drawing so that it fills the level-0 picture, centred in it.
void fit_drawing(SetSource& set) {
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  auto add = [&](Pt p, double r) {
    x0 = std::min(x0, p.x - r);
    x1 = std::max(x1, p.x + r);
    y0 = std::min(y0, p.y - r);
    y1 = std::max(y1, p.y + r);
  };
  for (const Shape& sh : set.shapes) {
    if (sh.kind == Kind::Ellipse) {
      add({sh.pts[0].x - sh.rx, sh.pts[0].y - sh.ry}, 0);
      add({sh.pts[0].x + sh.rx, sh.pts[0].y + sh.ry}, 0);
    } else if (sh.kind == Kind::Star) {
      add(sh.pts[0], std::max(sh.rx, sh.ry));
    } else {
      for (Pt p : sh.pts) add(p, sh.kind == Kind::Line && !sh.width_px ? sh.width / 2 : 0);
    }
  }
  if (x1 <= x0 || y1 <= y0) return;
  const auto [w0, h0] = set.levels[0];
  const double m = set.outline >= 0 ? 1 : 0;
  const double bx0 = -2.0 * w0 + m, bx1 = 2.0 * w0 - m, by0 = -(h0 / 2) + m,
               by1 = 2 * h0 - h0 / 2 - m;
  const double k = std::min((bx1 - bx0) / (x1 - x0), (by1 - by0) / (y1 - y0));
  const Pt from{(x0 + x1) / 2, (y0 + y1) / 2}, to{(bx0 + bx1) / 2, (by0 + by1) / 2};
  // The far drawings move with the main one, so they keep its size and place.
  auto move = [&](std::vector<Shape>& shapes) {
    for (Shape& sh : shapes) {
      for (Pt& p : sh.pts) p = {to.x + (p.x - from.x) * k, to.y + (p.y - from.y) * k};
      sh.rx *= k;
      sh.ry *= k;
      if (!sh.width_px) sh.width *= k;
      for (double& d : sh.depth) d *= k;
    }
  };
  move(set.shapes);
  for (auto& [level, d] : set.far) move(d.shapes);
}

}  // namespace sprite_tool
