// Reading a picture set's source: one command per line, as described in sprite_source.h.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tools/sprite_model.h"
#include "tools/sprite_source.h"

namespace sprite_tool {

// Prints one line to stderr and ends the process with status 1. Being noreturn, it lets the
// parsers below end a catch block with it and return no value.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
  std::fprintf(stderr, "sprite_gen: %s: %s\n", where.c_str(), what.c_str());
  std::exit(1);
}

namespace {

Pt parse_pt(const std::string& s, const std::string& where) {
  const auto comma = s.find(',');
  if (comma == std::string::npos) fail(where, "expected x,y but got '" + s + "'");
  try {
    return {std::stod(s.substr(0, comma)), std::stod(s.substr(comma + 1))};
  } catch (...) {
    // Both failures of std::stod, no number at all and a number out of range, end up here, so a
    // bad half of the pair is reported with the whole token.
    fail(where, "bad point '" + s + "'");
  }
}

double parse_num(const std::string& s, const std::string& where) {
  try {
    size_t used = 0;
    const double v = std::stod(s, &used);
    // std::stod stops at the first character it can't use, so "12x" would pass as 12. The thrown 0
    // only jumps to the catch below, which gives the same message as for a token with no number.
    if (used != s.size()) throw 0;
    return v;
  } catch (...) {
    fail(where, "bad number '" + s + "'");
  }
}

Vec3 parse_vec(const std::string& s, const std::string& where) {
  const auto a = s.find(',');
  // A missing first comma makes b npos as well, so the one test below covers both. In "1,2,3,4"
  // the last part is "3,4", which parse_num rejects.
  const auto b = a == std::string::npos ? a : s.find(',', a + 1);
  if (b == std::string::npos) fail(where, "expected x,y,z but got '" + s + "'");
  return {parse_num(s.substr(0, a), where), parse_num(s.substr(a + 1, b - a - 1), where),
          parse_num(s.substr(b + 1), where)};
}

// A colour is 0..3, or two of them ("02") for a dither: a checkerboard of the first and the
// second on the picture's pixels, coded as 4 + 4 first + second.
int parse_colour(const std::string& s, const std::string& where) {
  auto digit = [&](char c) {
    if (c < '0' || c > '3') fail(where, "bad colour '" + s + "'");
    return c - '0';
  };
  if (s.size() == 1) return digit(s[0]);
  if (s.size() != 2) fail(where, "bad colour '" + s + "'");
  // With a base of 4, "02" becomes 4 + 0 + 2 = 6 and "31" becomes 4 + 12 + 1 = 17. Dither codes
  // thus never collide with the plain colours 0 to 3.
  return kDitherBase + 4 * digit(s[0]) + digit(s[1]);
}

// Undoes the packing of parse_colour: code 6 less the base is 2, and 2 / 4 = 0 and 2 % 4 = 2 are
// its two colours. Either one counts as a use.
bool uses_colour(int code, int c) {
  if (code < kDitherBase) return code == c;
  return (code - kDitherBase) / 4 == c || (code - kDitherBase) % 4 == c;
}

int parse_level(const std::string& s, const std::string& where) {
  const double v = parse_num(s, where);
  // The level is read as a double so that a fraction such as 2.5 is refused instead of being cut
  // to 2.
  if (v < 0 || v > 15 || v != std::floor(v)) fail(where, "bad level '" + s + "'");
  return static_cast<int>(v);
}

// Runs the commands of one file. The two pointers say where flat shapes and model faces go, and
// they are passed by reference: a "frame" or "far" inside an included file stays in force after
// the include returns. No command leads back to the main drawing, so its shapes must come before
// the first of these.
void read_into(const std::string& dir, const std::string& path, SetSource& set,
               std::vector<Shape>*& target, std::vector<Face>*& faces) {
  std::ifstream in(dir + path);
  if (!in) fail(path, "cannot read");
  std::string line;
  int lineno = 0;
  while (std::getline(in, line)) {
    ++lineno;
    const std::string where = path + ":" + std::to_string(lineno);
    // Cutting the comment before the split lets it follow a command on the same line; a line with
    // nothing else yields no tokens and is skipped.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream ls(line);
    std::vector<std::string> tok;
    for (std::string t; ls >> t;) tok.push_back(t);
    if (tok.empty()) continue;
    const std::string& cmd = tok[0];
    // The count includes the command word itself, so need(2) asks for one argument.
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
      // The command word and 16 sizes make 17 tokens. Taking them all in one command means
      // have_levels can't be set with part of the table filled.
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
    } else if (cmd == "dither") {
      need(2);
      set.dither_min_rows = static_cast<int>(parse_num(tok[1], where));
    } else if (cmd == "frame") {
      need(2);
      target = &set.frames[parse_level(tok[1], where)];
      faces = nullptr;  // an animation frame is flat
    } else if (cmd == "far") {
      need(2);
      // Both pointers move together, so flat shapes and model faces that follow land in the same
      // far drawing.
      Drawing& d = set.far[parse_level(tok[1], where)];
      target = &d.shapes;
      faces = &d.faces;
    } else if (cmd == "alias") {
      need(3);
      set.aliases[parse_level(tok[1], where)] = parse_level(tok[2], where);
    } else if (cmd == "pixels") {
      need(2);
      const int level = parse_level(tok[1], where);
      // Here -1 stands for no rotation given; such a picture is stored in hand by level alone, the
      // others in hand_rot by level and rotation.
      const int rot = tok.size() > 2 ? static_cast<int>(parse_num(tok[2], where)) : -1;
      if (tok.size() > 2 && (rot < 0 || rot > 5)) fail(where, "pixels: rotation 0 to 5");
      HandPicture hp;
      std::vector<std::string> rows;
      // Reads on from the same stream, so the outer loop resumes after "end" and lineno stays
      // right. Only the first word of a line counts, "#" starts no comment here, and the end of
      // the file closes the block too. Errors name the line of the "pixels" command, since where
      // is not renewed.
      while (std::getline(in, line)) {
        ++lineno;
        std::istringstream rs(line);
        std::string row;
        rs >> row;
        if (row == "end") break;
        if (row.empty()) continue;
        rows.push_back(row);
      }
      // Four columns make one unit of width and two rows one of height: 8 columns by 6 rows give w
      // = 2, h = 3. Only the first row is tested for a multiple of 4, because the loop below holds
      // the others to its length.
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
      if (rot < 0) set.hand[level] = hp;
      else set.hand_rot[{level, rot}] = hp;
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
        // Any two opposite corners will do. The points go round the rectangle, so that its edges
        // don't cross.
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
        // "2px" is a width of 2 picture pixels at any scale, while a plain "2" grows and shrinks
        // with the drawing. The size test leaves a bare "px" whole, and parse_num then rejects it.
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
        // The first corner, at the angle star_turn, and every second one after it lie at radius
        // ry; those between lie at rx (see expand).
        s.rx = parse_num(tok[3], where);
        s.ry = parse_num(tok[4], where);
        s.star_points = static_cast<int>(parse_num(tok[5], where));
        if (tok.size() > 6) s.star_turn = parse_num(tok[6], where);
      }
      // Appending keeps the order of the source, which matters because a later flat shape covers
      // an earlier one.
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
      // Five tokens suit all three commands: a colour and three points for a face, or a colour, a
      // width and two points for a line.
      need(5);
      if (!faces) fail(where, "no model faces in an animation frame");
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
      faces->push_back(f);
    } else if (cmd == "box3") {
      need(6);
      if (!faces) fail(where, "no model faces in an animation frame");
      const int top = parse_colour(tok[1], where), side = parse_colour(tok[2], where),
                end = parse_colour(tok[3], where);
      const Vec3 a = parse_vec(tok[4], where), b = parse_vec(tok[5], where);
      // Sorting the corners lets them be given in any order and makes the fixed normals below
      // point out of the box.
      const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y),
                   y1 = std::max(a.y, b.y), z0 = std::min(a.z, b.z), z1 = std::max(a.z, b.z);
      // The normal is stored explicitly because the point order doesn't tell it: top and bottom
      // list their corners in the same order, yet face opposite ways.
      auto face = [&](int c, Vec3 n, std::vector<Vec3> pts) {
        Face f;
        f.colour = c;
        f.pts = std::move(pts);
        f.has_normal = true;
        f.normal = n;
        faces->push_back(f);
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
      // The path is joined to the same dir as the first file, not to the folder of the including
      // one, and must carry its own extension. The set and both pointers are shared with the
      // included file.
      read_into(dir, tok[1], set, target, faces);
    } else {
      fail(where, "unknown command '" + cmd + "'");
    }
  }
}

// Projects the model's faces into shapes that keep their depth; they lie under the flat shapes.

}  // namespace

// Reads the whole source before projecting and fitting, so "fit" may stand anywhere in it. The
// colour checks come last and so also see the shapes that the projection added. dir is put
// straight before the file name, so it must end in a separator unless it is empty.
SetSource read_set(const std::string& dir, const std::string& name) {
  SetSource set;
  set.name = name;
  std::vector<Shape>* target = &set.shapes;
  std::vector<Face>* faces = &set.faces;
  read_into(dir, name + ".txt", set, target, faces);
  project_model(set);
  if (set.fit) fit_drawing(set);
  if (set.transparent < 0) fail(name, "no transparent colour");
  if (!set.have_levels) fail(name, "no level sizes");
  // A dither is refused if either half is the transparent colour: with transparent 1, "13" fails
  // just as "1" does. Those pixels would otherwise turn into holes in the shape.
  auto check = [&](const std::vector<Shape>& shapes) {
    for (const Shape& s : shapes)
      if (s.colour >= 0 && uses_colour(s.colour, set.transparent))
        fail(name, "a shape uses the transparent colour");
  };
  check(set.shapes);
  for (auto& [l, d] : set.far) check(d.shapes);
  for (auto& [l, f] : set.frames) check(f);
  if (set.transparent >= kDitherBase || set.outline >= kDitherBase || set.mark >= kDitherBase)
    fail(name, "a dither as the transparent, outline or mark colour");
  // A negative mark is let through as unset; transparent is known to be 0 or more by now.
  if (set.outline == set.transparent || (set.mark >= 0 && set.mark == set.transparent))
    fail(name, "outline or mark in the transparent colour");
  return set;
}

}  // namespace sprite_tool
