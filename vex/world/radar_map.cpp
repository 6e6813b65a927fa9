// The panel map step in its two alternating halves, and the map clear.
#include "vex/world/radar_map.h"

#include <cstring>

#include "vex/game.h"
#include "vex/platform/machine/machine.h"
#include "vex/render/draw2d.h"
#include "vex/world/map_draw.h"
#include "vex/world/objects.h"

namespace vex {

namespace {

constexpr uint8_t kBlockMessageFrames = 15;

void object_dot(Game& g, const WorldObject& o, Dot op) {
  if (!object_in_current_block(g, o)) return;
  const MapPoint p = map_point(o.x, o.z);
  map_dot(g, p.mx, p.my, op);
}

// Missiles, the aircraft and its trail, fighters and tanks. Moving dots are toggled, so a
// fighter or missile leaves a dotted track and one that stands still blinks.
void first_half(Game& g) {
  GameState& s = g.s;
  const ObjectTable& objects = s.world.objects;
  if (s.weapons.enemy_missile_life != 0) object_dot(g, objects[kSlotEnemyMissile], Dot::Toggle1);
  if (s.weapons.missile_flight != 0) object_dot(g, objects[kSlotOwnMissile], Dot::Toggle1);
  if (block_change(g)) position_update(g);
  map_dot(g, s.radar_map.player_mx, s.radar_map.player_my, Dot::Set3);
  for (int slot = kSlotFighterFirst; slot < kSlotFighterFirst + kFighters; ++slot)
    object_dot(g, objects[slot], Dot::Toggle2);
  tank_markers(g);
}

// The radar, then the symbols that stay until the next clear: landing sites (blinking),
// mountains, and in a surveyed block the SAM sites.
void second_half(Game& g) {
  GameState& s = g.s;
  RadarMapState& r = s.radar_map;
  radar_step(g);
  const bool phase_a = r.blink_phase == 0;
  for (const LandingSite& site : s.world.landing_sites) {
    if (!site_in_current_block(g, site)) continue;
    const MapPoint p = map_point(site.x, site.z);
    draw_map_symbol(g, phase_a ? kSymbolSiteB : kSymbolSiteA, p, Blit::Xor);
    draw_map_symbol(g, phase_a ? kSymbolSiteA : kSymbolSiteB, p, Blit::Or);
  }
  r.blink_phase ^= 1;
  for (int slot : {kSlotTerrainFirst, kSlotTerrainFirst + 1}) {
    const WorldObject& o = s.world.objects[slot];
    if (object_in_current_block(g, o))
      draw_map_symbol(g, kSymbolMountain, map_point(o.x, o.z), Blit::Or);
  }
  if (s.world_work.block_surveyed != 1) return;
  for (int slot = kSlotSamFirst; slot < kSlotSamFirst + kSamSites; ++slot) {
    const WorldObject& o = s.world.objects[slot];
    if ((o.state & kHitPoints) != 0 && object_in_current_block(g, o))
      draw_map_symbol(g, kSymbolSam, map_point(o.x, o.z), Blit::Or);
  }
  tank_markers(g);
}

}  // namespace

void map_step(Game& g) {
  RadarMapState& r = g.s.radar_map;
  r.map_parity ^= 1;
  if (r.map_parity) {
    first_half(g);
  } else {
    second_half(g);
  }
  r.map_just_cleared = 0;
}

void clear_map(Game& g) {
  GameState& s = g.s;
  // The map's pixels are whole bytes: columns 24..55 of each scanline.
  for (int y = kMapTop; y <= kMapClearBottom; ++y)
    std::memset(&g.m->screen[screen_offset(y, kMapLeft / 4)], 0, kMapWidth / 4);
  map_dot(g, kSurveyMx, kSurveyMy, Dot::Set3);
  for (TrailPoint& p : s.world.trail) p = {0, 0};
  s.radar_map.map_just_cleared = 1;
  s.messages.timer[kMsgBlock] = kBlockMessageFrames;
}

void radar_map_reset(Game& g) {
  RadarMapState& r = g.s.radar_map;
  r.map_parity = 0;
  r.displayed_site = 0;
  r.lock_countdown = kLockCountdownStart;
  r.lock_target = 0;
  radar_blips_reset(g);
}

void map_marks_reset(Game& g) {
  RadarMapState& r = g.s.radar_map;
  r.player_mx = 0;
  r.player_my = 0;
  r.fighter_bar_mark = {kMapLeft, kMapTop};
  r.missile_bar_mark = {kMapLeft, kMapTop};
}

}  // namespace vex
