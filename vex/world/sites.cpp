// The landing-site actions of Q, W, E, R: in the air a site is shown (marker point, corner
// markers, steering cue); on the ground the chosen site is moved to where the aircraft stands.
#include "vex/game.h"
#include "vex/world/objects.h"
#include "vex/world/radar_map.h"
#include "vex/world/weapons.h"

namespace vex {

namespace {

constexpr uint8_t kOnGround = 0xFF;
constexpr uint16_t kSupplyFrameShift = 10;  // a frame of supply time per 1024 units
constexpr uint16_t kSupplyMask = 0x3FFF;
constexpr uint8_t kOverGsFrames = 15;
// The steering cue: from the boresight up to scanline 20, its top end kept inside the view.
constexpr int kCueTop = 20;
constexpr int kCueLeft = 92;
constexpr int kCueRight = 228;
constexpr int kCueStraightTop = 35;  // the cue when the site is not in front

uint32_t distance(uint32_t a, uint32_t b) { return a > b ? a - b : b - a; }

void place_corner_markers(Game& g, uint32_t x, uint32_t z) {
  ObjectTable& o = g.s.world.objects;
  o[kSlotMarkerFirst + 0].x = x - kSiteHalf;
  o[kSlotMarkerFirst + 0].z = z - kSiteHalf;
  o[kSlotMarkerFirst + 1].x = x - kSiteHalf;
  o[kSlotMarkerFirst + 1].z = z + kSiteHalf;
  o[kSlotMarkerFirst + 2].x = x + kSiteHalf;
  o[kSlotMarkerFirst + 2].z = z + kSiteHalf;
  o[kSlotMarkerFirst + 3].x = x + kSiteHalf;
  o[kSlotMarkerFirst + 3].z = z - kSiteHalf;
}

}  // namespace

void site_action(Game& g) {
  GameState& s = g.s;
  const int k = s.controls.site_selector;
  if (k >= kLandingSites) return;
  LandingSite& site = s.world.landing_sites[k];
  const OwnAircraft& a = s.aircraft;
  if (s.flight.on_ground != kOnGround) {
    WorldObject& point = s.world.objects[kSlotMarkerPoint];
    point.x = site.x;
    point.z = site.z;
    place_corner_markers(g, site.x, site.z);
    s.radar_map.displayed_site = static_cast<uint16_t>(k);
    s.controls.modes.site_steering = 1;
    return;
  }
  // Supplies come from where the site was: the further it moves, the longer they take.
  const uint32_t d = distance(a.pos_x, site.x) + distance(a.pos_z, site.z);
  s.weapons.resupply_countdown = static_cast<uint16_t>((d >> kSupplyFrameShift) & kSupplyMask);
  site = {a.pos_x, a.pos_z};
  clear_map(g);
  place_corner_markers(g, a.pos_x, a.pos_z);
}

void site_steering_step(Game& g) {
  GameState& s = g.s;
  const ScreenRecord& r = s.world_work.screen[kSlotMarkerPoint];
  if (r.sx != kNotProjected) {
    int col = r.sx + 160;
    if (col <= 90) col = kCueLeft;
    if (col >= 230) col = kCueRight;
    clear_line_in_view(g, 160, 50, col, kCueTop);
  } else {
    clear_line_in_view(g, 160, 50, 160, kCueStraightTop);
  }
  const int k = s.radar_map.displayed_site < kLandingSites ? s.radar_map.displayed_site : 0;
  const bool over =
      position_over_site(s.aircraft.pos_x, s.aircraft.pos_z, s.world.landing_sites[k]);
  s.messages.timer[kMsgOverGs] = over ? kOverGsFrames : 0;
}

}  // namespace vex
