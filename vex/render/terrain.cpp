#include "vex/render/terrain.h"

#include <utility>

#include "vex/game.h"
#include "vex/render/fixmath.h"
#include "vex/render/polyfill.h"
#include "vex/render/view_space.h"

namespace vex {

namespace {

constexpr uint16_t kCloudBase = 10000;
constexpr uint16_t kMountainBoundary = 0xB800;  // the two mountains touch along this x

// The constant parts of the eight corners: low words of x and z, and the altitude.
struct VertexShape {
  uint16_t x_low, z_low, y;
};
constexpr VertexShape kShape[8] = {
    // West: broad base edge to the north, base apex to the south.
    {0xA000, 0x8800, 1536},
    {0x8800, 0x9800, 64},
    {0xB800, 0x9800, 64},
    {0xA000, 0x6800, 64},
    // East: the same shape turned through 180 degrees.
    {0xD000, 0x7800, 1536},
    {0xB800, 0x6800, 64},
    {0xE800, 0x6800, 64},
    {0xD000, 0x9800, 64},
};

// Each face is the peak and one base edge, with its fill pattern.
struct Face {
  uint8_t v[3];
  uint16_t pattern;
};
constexpr Face kFaces[3] = {
    {{0, 1, 2}, 0xBBBB},  // stripes of ground colour and white
    {{0, 2, 3}, 0x8888},  // stripes of ground colour and black
    {{0, 1, 3}, 0xAAAA},  // solid ground colour
};

struct CollisionTable {
  CollisionBounds k[24];
};
constexpr CollisionTable make_collision_table() {
  CollisionTable t{};
  for (int k = 0; k < 24; ++k)
    t.k[k] = CollisionBounds{uint16_t(192 * k), uint16_t(12288 - 192 * k), uint16_t(128 * k),
                             uint16_t(12288 - 256 * k)};
  return t;
}
constexpr CollisionTable kCollision = make_collision_table();

uint32_t half_sum(uint16_t a, uint16_t b) { return (uint32_t(a) + b) / 2; }

// Depth key of a face from its two base corners: mean |forward| plus mean |lateral|.
uint32_t face_key(const TerrainState& t, const Face& f) {
  const ViewPoint& a = t.view_points[f.v[1]];
  const ViewPoint& b = t.view_points[f.v[2]];
  return half_sum(a.forward.mag, b.forward.mag) + half_sum(a.lateral.mag, b.lateral.mag);
}

}  // namespace

const CollisionBounds& collision_bounds(int k) { return kCollision.k[k < 0 ? 0 : k > 23 ? 23 : k]; }

namespace {

// Projects the mountain's corners and sorts its faces; each face to draw is filled at once, or
// added to `faces` when there is a list to collect them.
void draw_mountain_rotated(Game& g, int mountain, const ViewRotation& rotation,
                           GroundPolygon* faces, int* collected) {
  TerrainState& t = g.s.terrain;
  t.skipped = 0;
  t.behind_count = 0;
  for (int i = 0; i < 4; ++i) {
    const MountainVertex& v = t.vertices[4 * mountain + i];
    RelativePosition rel;
    t.sx[i] = t.sy[i] = 0;
    if (!relative_position_terrain(g, v.x, v.z, v.y, &rel)) {
      t.skipped = 1;
      continue;
    }
    if (to_view_space_whole(rotation, rel, &t.view_points[i])) ++t.behind_count;
    project_view_point(t.view_points[i], &t.sx[i], &t.sy[i]);
  }
  if (t.skipped || t.behind_count == 4) return;

  for (int f = 0; f < 3; ++f) t.face_keys[f] = face_key(t, kFaces[f]);
  // Farthest first: compare-and-swap 1-2, 2-3, 1-2; ties keep the table order.
  int order[3] = {0, 1, 2};
  auto sort_pair = [&](int i, int j) {
    if (t.face_keys[order[i]] < t.face_keys[order[j]]) std::swap(order[i], order[j]);
  };
  sort_pair(0, 1);
  sort_pair(1, 2);
  sort_pair(0, 1);

  for (int n = 0; n < 3; ++n) {
    // Below the peaks the farthest face cannot be seen.
    if (n == 0 && g.s.aircraft.altitude < kMountainTop) continue;
    const Face& face = kFaces[order[n]];
    GroundPolygon alone;
    GroundPolygon& in = faces ? faces[(*collected)++] : alone;
    for (int i = 0; i < 3; ++i) {
      const int v = face.v[i];
      in.v[i] = ClipInput{t.view_points[v], t.sx[v], t.sy[v]};
    }
    in.count = 3;
    in.pattern = face.pattern;
    if (!faces) clip_and_fill_polygon(g, in.v, 3, face.pattern);
  }
}

}  // namespace

void draw_mountain(Game& g, int mountain) {
  draw_mountain_rotated(g, mountain, view_rotation(g), nullptr, nullptr);
}

void draw_terrain(Game& g) {
  const OwnAircraft& a = g.s.aircraft;
  // Above the cloud base the sky step has written the whole view.
  if (a.altitude >= kCloudBase) return;
  place_mountains(g);
  // No mountains (and no collision test) on a bomb-flash frame or when they are hidden.
  GroundPolygon faces[2 * 3];
  int count = 0;
  if (!(g.s.weapons.impact_delay & 1) && !g.s.menu.hide_mountains) {
    check_mountain_collision(g, kMountainWest);
    check_mountain_collision(g, kMountainEast);
    // Paint the farther mountain first.
    const uint32_t boundary = (g.s.terrain.vertices[0].x & 0xFFFF0000u) | kMountainBoundary;
    const bool west_first = a.pos_x > boundary;
    g.render.polygon_id = 0;
    const ViewRotation rotation = view_rotation(g);  // one matrix for both
    draw_mountain_rotated(g, west_first ? kMountainWest : kMountainEast, rotation, faces, &count);
    draw_mountain_rotated(g, west_first ? kMountainEast : kMountainWest, rotation, faces, &count);
  }
  // Filled together, in painter's order; then the runs go out and the pool and crossings are
  // emptied.
  fill_frame_polygons(g, faces, count);
}

void place_mountains(Game& g) {
  const OwnAircraft& a = g.s.aircraft;
  // The multiple-of-4 grid corner nearest ahead in each axis.
  const uint16_t hx = static_cast<uint16_t>(a.pos_x >> 16);
  uint16_t gx = hx & ~3u;
  if (gx != hx && a.heading < 0x8000) gx = static_cast<uint16_t>(gx + 4);  // heading east
  const uint16_t hz = static_cast<uint16_t>(a.pos_z >> 16);
  uint16_t gz = hz & ~3u;
  const unsigned quadrant = a.heading >> 14;
  if (gz != hz && (quadrant == 0 || quadrant == 3)) gz = static_cast<uint16_t>(gz + 4);  // north

  for (int i = 0; i < 8; ++i) {
    MountainVertex& v = g.s.terrain.vertices[i];
    v.x = (uint32_t(gx) << 16) | kShape[i].x_low;
    v.z = (uint32_t(gz) << 16) | kShape[i].z_low;
    v.y = kShape[i].y;
    v.spare = 0;
  }
  // The two mountain entries of the world-object table (the peaks, shown on the panel map)
  // follow the pair: gx and gz become the high words of their positions.
  for (int m = 0; m < 2; ++m) {
    WorldObject& o = g.s.world.objects[kSlotTerrainFirst + m];
    o.x = (uint32_t(gx) << 16) | (o.x & 0xFFFF);
    o.z = (uint32_t(gz) << 16) | (o.z & 0xFFFF);
  }
}

void check_mountain_collision(Game& g, int mountain) {
  const OwnAircraft& a = g.s.aircraft;
  const MountainVertex& peak = g.s.terrain.vertices[mountain == kMountainEast ? 4 : 0];
  const uint32_t u = a.pos_x - peak.x + 0x1800;
  if (u >= 0x3000) return;
  uint32_t w;
  if (mountain == kMountainEast) {
    w = a.pos_z - peak.z + 0x1000;
    if (w >= 0x3000) return;
  } else {
    w = a.pos_z - peak.z + 0x2000;
    if (w >= 0x3000) return;
    w = 0x3000 - w;  // measured from the broad base edge towards the apex
  }
  if (a.altitude >= kMountainTop) return;
  // Low over the mountain's square.
  uint8_t& warning = g.s.messages.timer[kMsgCollision];
  if (warning == 0) warning = kCollisionWarningFrames;
  const CollisionBounds& b = collision_bounds(a.altitude >> 6);
  if (u < b.u_min || u >= b.u_max || w < b.w_min || w >= b.w_max) return;
  const int32_t side = int32_t(u < 0x1800 ? u : 0x3000 - u);  // distance from the nearer side
  if (2 * (side - b.u_min) >= int32_t(w) - b.w_min) g.s.shell.crash_reason = kCrashMountain;
}

}  // namespace vex
