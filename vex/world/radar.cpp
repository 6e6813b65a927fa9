// The radar beside the map: one enemy fighter and the enemy missile as blips relative to the
// aircraft (ahead is up), each with an altitude bar.
#include "vex/game.h"
#include "vex/platform/machine/machine.h"
#include "vex/world/map_draw.h"
#include "vex/world/objects.h"

namespace vex {

namespace {

constexpr ScreenPoint kFighterCentre{270, 165};
constexpr ScreenPoint kMissileCentre{270, 163};
constexpr int kFighterBarX = 291;  // its end mark one pixel to the right
constexpr int kMissileBarX = 249;  // its end mark one pixel to the left
constexpr int kBarCentre = 162;    // the bars cover 16 scanlines either side of it
constexpr int kBarHalf = 16;
constexpr int kBlipScale = 11;  // one scanline (two pixels across) per 2048 units
constexpr int kBlipMaxDx = 18;
constexpr uint16_t kRadarLow = 10000;  // the fighter is shown between these altitudes
constexpr uint16_t kRadarHigh = 32000;
constexpr uint8_t kRadarDamage = 2;  // from this damage level on the fighter radar is dead

bool same_point(ScreenPoint a, ScreenPoint b) { return a.x == b.x && a.y == b.y; }

bool projected(const Game& g, int slot) {
  return g.s.world_work.camera[slot].forward.sign != kNotProjectedSign;
}

void clear_bar(Game& g, int x) {
  dot_run(g, x, kBarCentre - kBarHalf, 1, kBarHalf, Dot::Clear);
  dot_run(g, x, kBarCentre + 1, 1, kBarHalf, Dot::Clear);
}

// The blip's position for a target: up when ahead, down when behind; right or left.
ScreenPoint blip_at(const ViewPoint& v, ScreenPoint centre) {
  const int dy = v.forward.mag >> kBlipScale;
  int dx = 2 * (v.lateral.mag >> kBlipScale);
  if (dx > kBlipMaxDx) dx = kBlipMaxDx;
  const int y = v.forward.sign == 0 ? centre.y - dy : centre.y + dy;
  const int x = v.lateral.sign == 0 ? centre.x + dx : centre.x - dx;
  return {static_cast<uint16_t>(x), static_cast<uint16_t>(y)};
}

void fighter_blip_dots(Game& g, ScreenPoint b) {
  uint8_t* screen = g.m->screen;
  screen_dot(screen, b.x, b.y, Dot::Toggle2);
  screen_dot(screen, b.x + 1, b.y + 1, Dot::Toggle2);
  screen_dot(screen, b.x, b.y + 1, Dot::Toggle2);
  screen_dot(screen, b.x - 1, b.y + 1, Dot::Toggle2);
}

// 2n scanlines (n = 0..8) for a height difference, 512 units each, full at 4096.
int bar_steps(uint16_t target, uint16_t own) {
  const int d = target > own ? target - own : own - target;
  return d >= 4096 ? 8 : d >> 9;
}

// The fighter bar points towards the fighter: up when it is higher.
void fighter_bar(Game& g, uint16_t target) {
  RadarMapState& r = g.s.radar_map;
  const uint16_t own = g.s.aircraft.altitude;
  const int n = bar_steps(target, own);
  const int up = target > own ? -1 : 1;  // the direction the bar grows
  const int near = kBarCentre + up;      // first scanline of the bar
  const int away = kBarCentre - up;      // first scanline of the half that stays empty
  dot_run(g, kFighterBarX, away, -up, kBarHalf, Dot::Clear);
  dot(g, r.fighter_bar_mark.x, r.fighter_bar_mark.y, Dot::Toggle2);
  dot_run(g, kFighterBarX, near, up, 2 * n, Dot::Set2);
  r.fighter_bar_mark = {kFighterBarX + 1, static_cast<uint16_t>(kBarCentre + up * 2 * n)};
  dot(g, r.fighter_bar_mark.x, r.fighter_bar_mark.y, Dot::Toggle2);
  dot_run(g, kFighterBarX, near + up * 2 * n, up, 2 * (8 - n), Dot::Clear);
}

// The missile bar points up, at full scale, when the aircraft is the higher one, and down,
// at half scale, when the missile is higher.
void missile_bar(Game& g, uint16_t target) {
  RadarMapState& r = g.s.radar_map;
  const uint16_t own = g.s.aircraft.altitude;
  const int n = bar_steps(target, own);
  const bool missile_higher = target > own;
  const int up = missile_higher ? 1 : -1;  // the direction the bar grows
  const int len = missile_higher ? n : 2 * n;
  const int rest = missile_higher ? 8 - n : 2 * (8 - n);
  const int near = kBarCentre + up;
  dot_run(g, kMissileBarX, kBarCentre - up, -up, kBarHalf, Dot::Clear);
  dot(g, r.missile_bar_mark.x, r.missile_bar_mark.y, Dot::Toggle1);
  dot_run(g, kMissileBarX, near, up, len, Dot::Set1);
  r.missile_bar_mark = {kMissileBarX - 1, static_cast<uint16_t>(kBarCentre + up * len)};
  dot(g, r.missile_bar_mark.x, r.missile_bar_mark.y, Dot::Toggle1);
  dot_run(g, kMissileBarX, near + up * len, up, rest, Dot::Clear);
}

// The fighter to show: the one with the largest |forward| + |lateral| among those projected.
int chosen_fighter(const Game& g, uint32_t* measure) {
  int best = kSlotFighterFirst;
  uint32_t best_m = 0;
  for (int slot = kSlotFighterFirst; slot < kSlotFighterFirst + kFighters; ++slot) {
    const ViewPoint& v = g.s.world_work.camera[slot];
    const uint32_t m = projected(g, slot) ? uint32_t{v.forward.mag} + v.lateral.mag : 0;
    if (slot == kSlotFighterFirst || m > best_m) {
      best = slot;
      best_m = m;
    }
  }
  *measure = best_m;
  return best;
}

void fighter_part(Game& g) {
  GameState& s = g.s;
  RadarMapState& r = s.radar_map;
  if (!same_point(r.fighter_blip, kFighterCentre)) fighter_blip_dots(g, r.fighter_blip);
  r.fighter_blip = kFighterCentre;
  if (s.aircraft.altitude < kRadarLow || s.aircraft.altitude >= kRadarHigh) return;
  uint32_t m = 0;
  const int slot = chosen_fighter(g, &m);
  if (m == 0) {
    clear_bar(g, kFighterBarX);
    return;
  }
  fighter_bar(g, s.world.objects[slot].obj_altitude);
  r.fighter_blip = blip_at(s.world_work.camera[slot], kFighterCentre);
  fighter_blip_dots(g, r.fighter_blip);
}

void missile_part(Game& g) {
  GameState& s = g.s;
  RadarMapState& r = s.radar_map;
  if (!same_point(r.missile_blip, kMissileCentre))
    dot(g, r.missile_blip.x, r.missile_blip.y, Dot::Toggle1);
  r.missile_blip = kMissileCentre;
  if (s.weapons.enemy_missile_life == 0) {
    clear_bar(g, kMissileBarX);
    return;
  }
  missile_bar(g, s.world.objects[kSlotEnemyMissile].obj_altitude);
  if (!projected(g, kSlotEnemyMissile)) return;
  r.missile_blip = blip_at(s.world_work.camera[kSlotEnemyMissile], kMissileCentre);
  dot(g, r.missile_blip.x, r.missile_blip.y, Dot::Toggle1);
}

}  // namespace

void radar_step(Game& g) {
  if (g.s.ground_fire.damage_level < kRadarDamage) fighter_part(g);
  missile_part(g);
}

void radar_blips_reset(Game& g) {
  g.s.radar_map.fighter_blip = kFighterCentre;
  g.s.radar_map.missile_blip = kMissileCentre;
}

}  // namespace vex
