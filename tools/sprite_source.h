// The vector sources of the world objects' pictures, as read from assets/sprites/.
//
// Source format (assets/sprites/*.txt, one command per line, '#' starts a comment):
//   transparent C          colour 0..3 that is not drawn (a shape's colour may also be two
//                          digits, "02": a dither of the two on alternate pixels)
//   rotations N            pre-rotated pictures, rotation k turned 30k degrees clockwise
//   levels WxH ...         the 16 level sizes of rotation 0: W bytes (4W pixels) by H rows
//                          (2H scanlines); level 0 is the largest
//   outline C [MINROWS]    ring every shape with colour C, in pictures of MINROWS rows or more
//   mark C                 colour of the dot that keeps a tiny picture visible
//   dither MINROWS         dithers show only in pictures of MINROWS rows or more; in smaller
//                          ones a dither is its first colour (a shading would only be noise)
//   frame L                the shapes below draw level L only, unscaled (animation frames)
//   alias L M              level L shows the picture of level M
//   pixels L [R] ... end   hand-drawn picture for level L (all rotations, or rotation R only):
//                          rows of 0-3 and '.'
//   far L                  the shapes and model faces below form the drawing of levels L and
//                          beyond (up to the next "far"): a bolder silhouette for the small
//                          pictures, in the same level-0 space and camera as the main drawing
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
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "vex/render/picture.h"

namespace sprite_tool {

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

// A drawing: flat shapes and the model faces under them.
struct Drawing {
  std::vector<Shape> shapes;
  std::vector<Face> faces;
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
  int dither_min_rows = 0;
  std::vector<Shape> shapes;                 // the scaled picture
  std::map<int, std::vector<Shape>> frames;  // per-level pictures, unscaled
  std::map<int, int> aliases;
  std::map<int, HandPicture> hand;                      // every rotation
  std::map<std::pair<int, int>, HandPicture> hand_rot;  // (level, rotation)
  std::map<int, Drawing> far;                           // drawings from level L on
  std::vector<Face> faces;
  double yaw = 0, elev = 0, model_scale = 1, aspect = 1.2;
  Pt offset{0, 0};
  bool fit = false;
};

// Reports a fault in a source ("file:line" or the set's name) and ends the tool with status 1.
[[noreturn]] void fail(const std::string& where, const std::string& what);

// Reads assets/sprites/NAME.txt (with its includes), projects its model and fits the drawing;
// fails on anything malformed.
SetSource read_set(const std::string& dir, const std::string& name);

// Colour codes: 0..3 plain, kDitherBase + 4 first + second a checkerboard of two colours.
constexpr int kDitherBase = 4;
constexpr int kColourCodes = kDitherBase + 16;

// The pixel colour of a colour code at picture pixel (x, y); a plain picture shows a dither
// as its first colour.
inline int resolve_colour(int code, int x, int y, bool plain = false) {
  if (code < kDitherBase) return code;
  if (plain) return (code - kDitherBase) / 4;
  return ((x + y) & 1) ? (code - kDitherBase) % 4 : (code - kDitherBase) / 4;
}

}  // namespace sprite_tool
