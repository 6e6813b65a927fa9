// Picture generator: rasterises the vector pictures of assets/sprites/ at the 16 distance
// levels and every rotation, and writes them as constant picture data blocks (one block per
// picture set) in the game's picture format.
//
// Usage: sprite_gen ASSETS_DIR OUTPUT.cpp
//
// Source format (assets/sprites/*.txt, one command per line, '#' starts a comment):
//   transparent C          colour 0..3 that is not drawn (a shape's colour may also be two
//                          digits, "02": a dither of the two on alternate pixels)
//   rotations N            pre-rotated pictures, rotation k turned 30k degrees clockwise
//   levels WxH ...         the 16 level sizes of rotation 0: W bytes (4W pixels) by H rows
//                          (2H scanlines); level 0 is the largest
//   outline C [MINROWS]    ring every shape with colour C, in pictures of MINROWS rows or more
//   mark C                 colour of the dot that keeps a tiny picture visible
//   frame L                the shapes below draw level L only, unscaled (animation frames)
//   alias L M              level L shows the picture of level M
//   pixels L ... end       hand-drawn picture for level L (all rotations): rows of 0-3 and '.'
// Shapes, in level-0 pixels (x) and scanlines (y) from the anchor; the anchor is the centre
// column of a picture and lies a quarter of its height below its top. Later shapes cover
// earlier ones. A width ending in "px" stays that many pixels wide at every level.
//   poly C x,y x,y ...      filled polygon
//   ellipse C x,y rx,ry     filled ellipse
//   rect C x0,y0 x1,y1      filled rectangle
//   line C W x,y x,y ...    polyline of width W
//   star C x,y rin rout N [turn]   star polygon with N points
// Models (drawn under the flat shapes, far faces first), in model units: x right, y up, z
// forward (the nose), seen from behind with the camera turned and raised:
//   camera YAW ELEV        the model turned YAW degrees (nose to the right), seen from ELEV above
//   model SCALE [ASPECT]   level-0 pixels per model unit; scanlines are ASPECT times taller
//   offset x,y             where the model origin lies from the anchor (level-0 pixels)
//   poly3 C x,y,z ...      flat polygon
//   decal3 C x,y,z ...     flat polygon lying on a face (markings, wheels, hatches)
//   line3 C W x,y,z ...    polyline
//   box3 TOP SIDE END x,y,z x,y,z   box between two corners: top, side and end face colours
//   include FILE           reads another source file (a shared model) in place
//   fit                    scales and centres the whole drawing to fill the level-0 picture
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "vex/render/picture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Pt {
  double x, y;
};

enum class Kind { Poly, Ellipse, Line, Star };

struct Shape {
  Kind kind;
  int colour;
  std::vector<Pt> pts;  // polygon / polyline points, or the centre for ellipse and star
  double rx = 0, ry = 0;
  double width = 0;
  bool width_px = false;
  int star_points = 0;
  double star_turn = 0;
  // Model faces and lines keep their depth (larger is farther) so that the nearest one shows.
  bool model = false;
  bool decal = false;             // lies on a face and shows in front of it
  std::vector<double> depth;      // per point
  double pa = 0, pb = 0, pc = 0;  // a face's depth = pa x + pb y + pc in drawing space
};

struct Vec3 {
  double x, y, z;
};

// A model face, or a model line when `line_width` is set.
struct Face {
  int colour;
  std::vector<Vec3> pts;
  double line_width = 0;
  bool width_px = false;
  bool has_normal = false;
  Vec3 normal{};
  bool decal = false;
};

struct HandPicture {
  int w = 0, h = 0;         // bytes, rows
  std::vector<int> pixels;  // 4w x 2h, -1 transparent
};

struct SetSource {
  std::string name;
  int transparent = -1;
  int rotations = 1;
  std::array<std::pair<int, int>, vex::kLevels> levels{};
  bool have_levels = false;
  int outline = -1;
  int outline_min_rows = 3;
  int mark = -1;
  std::vector<Shape> shapes;                 // the scaled picture
  std::map<int, std::vector<Shape>> frames;  // per-level pictures, unscaled
  std::map<int, int> aliases;
  std::map<int, HandPicture> hand;
  std::vector<Face> faces;
  double yaw = 0, elev = 0, model_scale = 1, aspect = 1.2;
  Pt offset{0, 0};
  bool fit = false;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "sprite_gen: %s: %s\n", where.c_str(), what.c_str());
  std::exit(1);
}

Pt parse_pt(const std::string& s, const std::string& where) {
  const auto comma = s.find(',');
  if (comma == std::string::npos) fail(where, "expected x,y but got '" + s + "'");
  try {
    return {std::stod(s.substr(0, comma)), std::stod(s.substr(comma + 1))};
  } catch (...) {
    fail(where, "bad point '" + s + "'");
  }
}

double parse_num(const std::string& s, const std::string& where) {
  try {
    size_t used = 0;
    const double v = std::stod(s, &used);
    if (used != s.size()) throw 0;
    return v;
  } catch (...) {
    fail(where, "bad number '" + s + "'");
  }
}

Vec3 parse_vec(const std::string& s, const std::string& where) {
  const auto a = s.find(',');
  const auto b = a == std::string::npos ? a : s.find(',', a + 1);
  if (b == std::string::npos) fail(where, "expected x,y,z but got '" + s + "'");
  return {parse_num(s.substr(0, a), where), parse_num(s.substr(a + 1, b - a - 1), where),
          parse_num(s.substr(b + 1), where)};
}

// A colour is 0..3, or two of them ("02") for a dither: a checkerboard of the first and the
// second on the picture's pixels, coded as 4 + 4 first + second.
constexpr int kDitherBase = 4;
constexpr int kColourCodes = kDitherBase + 16;

int parse_colour(const std::string& s, const std::string& where) {
  auto digit = [&](char c) {
    if (c < '0' || c > '3') fail(where, "bad colour '" + s + "'");
    return c - '0';
  };
  if (s.size() == 1) return digit(s[0]);
  if (s.size() != 2) fail(where, "bad colour '" + s + "'");
  return kDitherBase + 4 * digit(s[0]) + digit(s[1]);
}

bool uses_colour(int code, int c) {
  if (code < kDitherBase) return code == c;
  return (code - kDitherBase) / 4 == c || (code - kDitherBase) % 4 == c;
}

// The pixel colour of a colour code at picture pixel (x, y).
int resolve_colour(int code, int x, int y) {
  if (code < kDitherBase) return code;
  return ((x + y) & 1) ? (code - kDitherBase) % 4 : (code - kDitherBase) / 4;
}

int parse_level(const std::string& s, const std::string& where) {
  const double v = parse_num(s, where);
  if (v < 0 || v > 15 || v != std::floor(v)) fail(where, "bad level '" + s + "'");
  return static_cast<int>(v);
}

void read_into(const std::string& dir, const std::string& path, SetSource& set,
               std::vector<Shape>*& target) {
  std::ifstream in(dir + path);
  if (!in) fail(path, "cannot read");
  std::string line;
  int lineno = 0;
  while (std::getline(in, line)) {
    ++lineno;
    const std::string where = path + ":" + std::to_string(lineno);
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream ls(line);
    std::vector<std::string> tok;
    for (std::string t; ls >> t;) tok.push_back(t);
    if (tok.empty()) continue;
    const std::string& cmd = tok[0];
    auto need = [&](size_t n) {
      if (tok.size() < n) fail(where, "'" + cmd + "' needs more arguments");
    };
    if (cmd == "transparent") {
      need(2);
      set.transparent = parse_colour(tok[1], where);
    } else if (cmd == "rotations") {
      need(2);
      set.rotations = static_cast<int>(parse_num(tok[1], where));
      if (set.rotations < 1 || set.rotations > 6) fail(where, "1 to 6 rotations");
    } else if (cmd == "levels") {
      if (tok.size() != 17) fail(where, "levels needs 16 sizes");
      for (int l = 0; l < 16; ++l) {
        const auto x = tok[l + 1].find('x');
        if (x == std::string::npos) fail(where, "size WxH expected");
        const int w = static_cast<int>(parse_num(tok[l + 1].substr(0, x), where));
        const int h = static_cast<int>(parse_num(tok[l + 1].substr(x + 1), where));
        if (w < 1 || w > 80 || h < 1 || h > 55) fail(where, "size out of range");
        set.levels[l] = {w, h};
      }
      set.have_levels = true;
    } else if (cmd == "outline") {
      need(2);
      set.outline = parse_colour(tok[1], where);
      if (tok.size() > 2) set.outline_min_rows = static_cast<int>(parse_num(tok[2], where));
    } else if (cmd == "mark") {
      need(2);
      set.mark = parse_colour(tok[1], where);
    } else if (cmd == "frame") {
      need(2);
      target = &set.frames[parse_level(tok[1], where)];
    } else if (cmd == "alias") {
      need(3);
      set.aliases[parse_level(tok[1], where)] = parse_level(tok[2], where);
    } else if (cmd == "pixels") {
      need(2);
      const int level = parse_level(tok[1], where);
      HandPicture hp;
      std::vector<std::string> rows;
      while (std::getline(in, line)) {
        ++lineno;
        std::istringstream rs(line);
        std::string row;
        rs >> row;
        if (row == "end") break;
        if (row.empty()) continue;
        rows.push_back(row);
      }
      if (rows.empty() || rows.size() % 2 || rows[0].size() % 4)
        fail(where, "pixels: 4w columns, 2h rows");
      hp.w = static_cast<int>(rows[0].size() / 4);
      hp.h = static_cast<int>(rows.size() / 2);
      for (const std::string& r : rows) {
        if (static_cast<int>(r.size()) != hp.w * 4) fail(where, "pixels: ragged rows");
        for (char c : r) {
          if (c == '.') hp.pixels.push_back(-1);
          else if (c >= '0' && c <= '3') hp.pixels.push_back(c - '0');
          else fail(where, "pixels: use 0-3 and '.'");
        }
      }
      set.hand[level] = hp;
    } else if (cmd == "poly" || cmd == "rect" || cmd == "ellipse" || cmd == "line" ||
               cmd == "star") {
      need(3);
      Shape s;
      s.colour = parse_colour(tok[1], where);
      if (cmd == "poly") {
        need(5);
        s.kind = Kind::Poly;
        for (size_t i = 2; i < tok.size(); ++i) s.pts.push_back(parse_pt(tok[i], where));
      } else if (cmd == "rect") {
        need(4);
        s.kind = Kind::Poly;
        const Pt a = parse_pt(tok[2], where), b = parse_pt(tok[3], where);
        s.pts = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
      } else if (cmd == "ellipse") {
        need(4);
        s.kind = Kind::Ellipse;
        s.pts = {parse_pt(tok[2], where)};
        const Pt r = parse_pt(tok[3], where);
        s.rx = r.x;
        s.ry = r.y;
      } else if (cmd == "line") {
        need(5);
        s.kind = Kind::Line;
        std::string wv = tok[2];
        if (wv.size() > 2 && wv.substr(wv.size() - 2) == "px") {
          s.width_px = true;
          wv.resize(wv.size() - 2);
        }
        s.width = parse_num(wv, where);
        for (size_t i = 3; i < tok.size(); ++i) s.pts.push_back(parse_pt(tok[i], where));
      } else {
        need(6);
        s.kind = Kind::Star;
        s.pts = {parse_pt(tok[2], where)};
        s.rx = parse_num(tok[3], where);
        s.ry = parse_num(tok[4], where);
        s.star_points = static_cast<int>(parse_num(tok[5], where));
        if (tok.size() > 6) s.star_turn = parse_num(tok[6], where);
      }
      target->push_back(s);
    } else if (cmd == "camera") {
      need(3);
      set.yaw = parse_num(tok[1], where);
      set.elev = parse_num(tok[2], where);
    } else if (cmd == "model") {
      need(2);
      set.model_scale = parse_num(tok[1], where);
      if (tok.size() > 2) set.aspect = parse_num(tok[2], where);
    } else if (cmd == "offset") {
      need(2);
      set.offset = parse_pt(tok[1], where);
    } else if (cmd == "poly3" || cmd == "decal3" || cmd == "line3") {
      need(5);
      Face f;
      f.decal = cmd == "decal3";
      f.colour = parse_colour(tok[1], where);
      size_t first = 2;
      if (cmd == "line3") {
        std::string wv = tok[2];
        if (wv.size() > 2 && wv.substr(wv.size() - 2) == "px") {
          f.width_px = true;
          wv.resize(wv.size() - 2);
        }
        f.line_width = parse_num(wv, where);
        first = 3;
      }
      for (size_t i = first; i < tok.size(); ++i) f.pts.push_back(parse_vec(tok[i], where));
      set.faces.push_back(f);
    } else if (cmd == "box3") {
      need(6);
      const int top = parse_colour(tok[1], where), side = parse_colour(tok[2], where),
                end = parse_colour(tok[3], where);
      const Vec3 a = parse_vec(tok[4], where), b = parse_vec(tok[5], where);
      const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y),
                   y1 = std::max(a.y, b.y), z0 = std::min(a.z, b.z), z1 = std::max(a.z, b.z);
      auto face = [&](int c, Vec3 n, std::vector<Vec3> pts) {
        Face f;
        f.colour = c;
        f.pts = std::move(pts);
        f.has_normal = true;
        f.normal = n;
        set.faces.push_back(f);
      };
      face(top, {0, 1, 0}, {{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}});
      face(side, {0, -1, 0}, {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}});
      face(side, {-1, 0, 0}, {{x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}});
      face(side, {1, 0, 0}, {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}});
      face(end, {0, 0, -1}, {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}});
      face(end, {0, 0, 1}, {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}});
    } else if (cmd == "fit") {
      set.fit = true;
    } else if (cmd == "include") {
      need(2);
      read_into(dir, tok[1], set, target);
    } else {
      fail(where, "unknown command '" + cmd + "'");
    }
  }
}

// Projects the model's faces into shapes that keep their depth; they lie under the flat shapes.
void project_model(SetSource& set) {
  if (set.faces.empty()) return;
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
  for (const Face& f : set.faces) {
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
  shapes.insert(shapes.end(), set.shapes.begin(), set.shapes.end());
  set.shapes = std::move(shapes);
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
  for (Shape& sh : set.shapes) {
    for (Pt& p : sh.pts) p = {to.x + (p.x - from.x) * k, to.y + (p.y - from.y) * k};
    sh.rx *= k;
    sh.ry *= k;
    if (!sh.width_px) sh.width *= k;
    for (double& d : sh.depth) d *= k;
  }
}

SetSource read_set(const std::string& dir, const std::string& name) {
  SetSource set;
  set.name = name;
  std::vector<Shape>* target = &set.shapes;
  read_into(dir, name + ".txt", set, target);
  project_model(set);
  if (set.fit) fit_drawing(set);
  if (set.transparent < 0) fail(name, "no transparent colour");
  if (!set.have_levels) fail(name, "no level sizes");
  auto check = [&](const std::vector<Shape>& shapes) {
    for (const Shape& s : shapes)
      if (s.colour >= 0 && uses_colour(s.colour, set.transparent))
        fail(name, "a shape uses the transparent colour");
  };
  check(set.shapes);
  for (auto& [l, f] : set.frames) check(f);
  if (set.transparent >= kDitherBase || set.outline >= kDitherBase || set.mark >= kDitherBase)
    fail(name, "a dither as the transparent, outline or mark colour");
  if (set.outline == set.transparent || (set.mark >= 0 && set.mark == set.transparent))
    fail(name, "outline or mark in the transparent colour");
  return set;
}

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
      const double a = (s.star_turn + i * 180.0 / s.star_points) * kPi / 180.0;
      const double r = (i % 2) ? s.rx : s.ry;
      p.pts.push_back({s.pts[0].x + r * std::sin(a), s.pts[0].y - r * std::cos(a) / 1.2});
    }
    out.push_back(p);
  }
  return out;
}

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

Extent extent(const std::vector<Shape>& shapes, const Transform& t) {
  Extent e;
  for (const Shape& s : shapes) {
    if (s.kind == Kind::Poly) {
      for (Pt p : s.pts) e.add(t.fwd(p));
    } else if (s.kind == Kind::Ellipse) {
      for (int i = 0; i < 72; ++i) {
        const double a = i * kPi / 36;
        e.add(t.fwd({s.pts[0].x + s.rx * std::cos(a), s.pts[0].y + s.ry * std::sin(a)}));
      }
    } else {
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
      if (s.decal) depth -= 0.75;
      if (depth < nearest) {
        nearest = depth;
        colour = s.colour;
      }
    } else {
      colour = s.colour;
    }
  }
  return colour;
}

struct Raster {
  int w = 0, h = 0;     // bytes, rows
  std::vector<int> px;  // 4w x 2h, -1 transparent
  int at(int x, int y) const { return px[y * 4 * w + x]; }
  int& at(int x, int y) { return px[y * 4 * w + x]; }
};

// The smallest picture that holds the extent around its anchor (and a ring of one pixel).
std::pair<int, int> box_for(const Extent& e, int margin) {
  const double half = std::max(e.left, e.right) + margin;
  const int w = std::max(1, static_cast<int>(std::ceil(half / 2 - 1e-6)));
  int h = 1;
  while (h / 2 < e.up + margin - 1e-6 || 2 * h - h / 2 < e.down + margin - 1e-6) ++h;
  return {w, h};
}

Raster rasterise(const std::vector<Shape>& shapes, const Transform& t, int w, int h) {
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
      if (opaque * 8 < kSub * kSub * 3) continue;  // under 3/8 covered: left transparent
      int best = 1;
      for (int c = 2; c <= kColourCodes; ++c)
        if (count[c] >= count[best]) best = c;
      r.at(x, y) = resolve_colour(best - 1, x, y);
    }
  }
  return r;
}

void add_outline(Raster& r, int colour) {
  const Raster src = r;
  for (int y = 0; y < 2 * r.h; ++y)
    for (int x = 0; x < 4 * r.w; ++x) {
      if (src.at(x, y) >= 0) continue;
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
  const int cx = 2 * r.w, cy = r.h / 2;
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = -1; dx < 1; ++dx) {
      const int x = cx + dx, y = cy + dy;
      if (x >= 0 && y >= 0 && x < 4 * r.w && y < 2 * r.h && r.at(x, y) < 0) r.at(x, y) = colour;
    }
}

// Picture bytes: header then even and odd bitmaps.
std::vector<uint8_t> encode(const Raster& r, int transparent) {
  std::vector<uint8_t> bytes;
  const int w = r.w, h = r.h;
  auto word = [&](int v) {
    bytes.push_back(static_cast<uint8_t>(v & 0xFF));
    bytes.push_back(static_cast<uint8_t>(v >> 8));
  };
  word(0);  // even_rows and odd_rows are patched when placed
  word(0);
  word(w);
  word(h);
  word(transparent);
  for (int bank = 0; bank < 2; ++bank)
    for (int row = 0; row < h; ++row)
      for (int b = 0; b < w; ++b) {
        int v = 0;
        for (int i = 0; i < 4; ++i) {
          int c = r.at(b * 4 + i, 2 * row + bank);
          if (c < 0) c = transparent;
          v |= c << (6 - 2 * i);
        }
        bytes.push_back(static_cast<uint8_t>(v));
      }
  return bytes;
}

struct Block {
  std::vector<uint8_t> data;
  std::map<std::vector<uint8_t>, uint16_t> known;  // identical pictures share one header
  std::vector<uint16_t> level_tables;              // offset of each rotation's table

  uint16_t add_picture(std::vector<uint8_t> pic) {
    if (auto it = known.find(pic); it != known.end()) return it->second;
    const size_t at = data.size();
    const int w = pic[4] | (pic[5] << 8), h = pic[6] | (pic[7] << 8);
    const size_t even = at + vex::kPictureHeaderBytes, odd = even + static_cast<size_t>(w) * h;
    std::vector<uint8_t> placed = pic;
    placed[0] = static_cast<uint8_t>(even & 0xFF);
    placed[1] = static_cast<uint8_t>(even >> 8);
    placed[2] = static_cast<uint8_t>(odd & 0xFF);
    placed[3] = static_cast<uint8_t>(odd >> 8);
    data.insert(data.end(), placed.begin(), placed.end());
    if (data.size() > 0xFFFF) fail("block", "a picture set needs more than 64 KiB");
    known[pic] = static_cast<uint16_t>(at);
    return static_cast<uint16_t>(at);
  }
};

Raster from_hand(const HandPicture& hp) {
  Raster r;
  r.w = hp.w;
  r.h = hp.h;
  r.px = hp.pixels;
  return r;
}

Block build_set(const SetSource& set) {
  Block block;
  // Level tables first, filled in as the pictures are placed.
  block.data.assign(static_cast<size_t>(set.rotations) * vex::kLevelTableBytes, 0);
  std::vector<Shape> shapes = expand(set.shapes);
  depth_planes(shapes);
  const Extent base = extent(shapes, Transform{});
  const auto [w0, h0] = set.levels[0];
  const int margin = set.outline >= 0 ? 1 : 0;

  for (int rot = 0; rot < set.rotations; ++rot) {
    const double angle = rot * 30.0 * kPi / 180.0;
    std::array<uint16_t, vex::kLevels> table{};
    for (int level = 0; level < vex::kLevels; ++level) {
      if (set.aliases.count(level)) continue;
      const auto [lw, lh] = set.levels[level];
      Raster r;
      if (auto hand = set.hand.find(level); hand != set.hand.end()) {
        r = from_hand(hand->second);
      } else if (auto fr = set.frames.find(level); fr != set.frames.end()) {
        Transform t;
        t.c = std::cos(angle);
        t.s = std::sin(angle);
        const std::vector<Shape> f = expand(fr->second);
        int w = lw, h = lh;
        if (rot > 0) std::tie(w, h) = box_for(extent(f, t), margin);
        r = rasterise(f, t, w, h);
      } else {
        if (shapes.empty()) fail(set.name, "no shapes for level " + std::to_string(level));
        // Scale the level-0 drawing to this level's box, keeping it inside the picture.
        Transform t;
        t.sx = static_cast<double>(lw) / w0;
        t.sy = static_cast<double>(lh) / h0;
        auto shrink = [&](double have, double room) {
          return have > 1e-9 && room > 0 ? std::min(1.0, room / have) : 1.0;
        };
        t.sx *= std::min(shrink(base.left * t.sx, 2.0 * lw - margin),
                         shrink(base.right * t.sx, 2.0 * lw - margin));
        t.sy *= std::min(shrink(base.up * t.sy, lh / 2 - margin),
                         shrink(base.down * t.sy, 2 * lh - lh / 2 - margin));
        t.c = std::cos(angle);
        t.s = std::sin(angle);
        int w = lw, h = lh;
        if (rot > 0) std::tie(w, h) = box_for(extent(shapes, t), margin);
        r = rasterise(shapes, t, w, h);
      }
      if (set.outline >= 0 && r.h >= set.outline_min_rows && !set.hand.count(level))
        add_outline(r, set.outline);
      if (set.mark >= 0) add_mark(r, set.mark);
      table[level] = block.add_picture(encode(r, set.transparent));
    }
    for (auto [level, from] : set.aliases) {
      if (set.aliases.count(from)) fail(set.name, "alias of an alias");
      table[level] = table[from];
    }
    const size_t at = static_cast<size_t>(rot) * vex::kLevelTableBytes;
    for (int level = 0; level < vex::kLevels; ++level) {
      block.data[at + 2 * level] = static_cast<uint8_t>(table[level] & 0xFF);
      block.data[at + 2 * level + 1] = static_cast<uint8_t>(table[level] >> 8);
    }
    block.level_tables.push_back(static_cast<uint16_t>(at));
  }
  return block;
}

// Source file of each picture set, in the order of PictureSetId.
struct SetName {
  vex::PictureSetId id;
  const char* file;
};
constexpr SetName kSets[] = {
    {vex::kSetMarkerA, "marker_a"},
    {vex::kSetMarkerB, "marker_b"},
    {vex::kSetEnemyMissile, "enemy_missile"},
    {vex::kSetFighterView1, "fighter_view1"},
    {vex::kSetFighterView2, "fighter_view2"},
    {vex::kSetFighterView3, "fighter_view3"},
    {vex::kSetFighterView4, "fighter_view4"},
    {vex::kSetSam, "sam"},
    {vex::kSetTank, "tank"},
    {vex::kSetTreePine, "tree_pine"},
    {vex::kSetTreeRound, "tree_round"},
    {vex::kSetCloud, "cloud"},
    {vex::kSetBase, "base"},
    {vex::kSetLaunch, "launch"},
    {vex::kSetExplosion, "explosion"},
    {vex::kSetIncoming, "incoming"},
    {vex::kSetLockBox, "lock_box"},
};
static_assert(sizeof(kSets) / sizeof(kSets[0]) == vex::kPictureSetCount);

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sprite_gen ASSETS_DIR OUTPUT.cpp\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/sprites/";
  std::vector<Block> blocks;
  for (int i = 0; i < vex::kPictureSetCount; ++i) {
    if (kSets[i].id != i) fail("sets", "set table out of order");
    blocks.push_back(build_set(read_set(dir, kSets[i].file)));
  }

  std::ostringstream out;
  out << "// Generated by sprite_gen from assets/sprites/. Do not edit.\n"
      << "#include \"vex/render/picture.h\"\n\nnamespace vex {\n\nnamespace {\n\n";
  for (size_t b = 0; b < blocks.size(); ++b) {
    out << "// " << kSets[b].file << "\nconst uint8_t kBlock" << b << "[" << blocks[b].data.size()
        << "] = {";
    for (size_t i = 0; i < blocks[b].data.size(); ++i) {
      if (i % 20 == 0) out << "\n   ";
      out << ' ' << static_cast<int>(blocks[b].data[i]) << ',';
    }
    out << "\n};\n\n";
  }
  out << "}  // namespace\n\nconst PictureBlock picture_blocks[] = {\n";
  for (size_t b = 0; b < blocks.size(); ++b)
    out << "    {kBlock" << b << ", sizeof kBlock" << b << "},\n";
  out << "};\nconst uint16_t picture_block_count = " << blocks.size() << ";\n\n";
  out << "const PictureSetEntry picture_set_entries[] = {\n";
  for (size_t b = 0; b < blocks.size(); ++b)
    for (uint16_t lt : blocks[b].level_tables) out << "    {" << b << ", " << lt << "},\n";
  out << "};\n\nconst PictureSet picture_sets[kPictureSetCount] = {\n";
  int first = 0;
  for (size_t b = 0; b < blocks.size(); ++b) {
    const int n = static_cast<int>(blocks[b].level_tables.size());
    out << "    {" << first << ", " << n << "},  // " << kSets[b].file << "\n";
    first += n;
  }
  out << "};\n\n}  // namespace vex\n";

  std::ofstream f(argv[2]);
  f << out.str();
  if (!f) fail(argv[2], "cannot write");
  return 0;
}
