// The tank groups' markers on the panel map: one symbol per group, at its shown member,
// facing the way the group last moved across the map.
#include "vex/game.h"
#include "vex/world/enemy.h"
#include "vex/world/map_draw.h"
#include "vex/world/objects.h"

namespace vex {

namespace {

constexpr uint8_t kTanks = 12;  // members 0..11 are slots 28..39
constexpr uint16_t kFacingRight = 0;
constexpr uint16_t kFacingLeft = 18;

MapSymbol tank_symbol(uint16_t facing) {
  MapSymbol s = kSymbolTank;
  s.offset += facing;
  return s;
}

}  // namespace

void tank_markers(Game& g) {
  GameState& s = g.s;
  for (int k = 0; k < kTankGroups; ++k) {
    TankGroup& t = s.world_work.tank_groups[k];
    // A group whose members lie outside the tank slots (only a damaged saved game holds one)
    // has no marker.
    if (t.end > kTanks || t.current_member >= t.end) continue;
    TankGroupDrawn& drawn = s.world.tank_drawn[k];
    const MapPoint old = map_point(drawn.last_drawn_x, drawn.last_drawn_z);
    // The first member still standing is shown; a group wholly destroyed comes back.
    while ((s.world.objects[kSlotTankFirst + t.current_member].state & kHitPoints) == 0) {
      if (t.current_member + 1 >= t.end) {
        respawn_group(g, k);
        break;
      }
      ++t.current_member;
    }
    const WorldObject& o = s.world.objects[kSlotTankFirst + t.current_member];
    if (object_in_current_block(g, o)) {
      const MapPoint now = map_point(o.x, o.z);
      if (s.radar_map.map_just_cleared != 1) {
        draw_map_symbol(g, tank_symbol(t.marker_facing), old, Blit::Xor);
      }
      if (now.mx < old.mx) {
        t.marker_facing = kFacingLeft;
      } else if (now.mx > old.mx) {
        t.marker_facing = kFacingRight;
      }
      draw_map_symbol(g, tank_symbol(t.marker_facing), now, Blit::Or);
    }
    drawn.last_drawn_x = o.x;
    drawn.last_drawn_z = o.z;
  }
}

}  // namespace vex
