// The bombs: the impact prediction and its sight, the fall, the impact flash and the impact.
#include "vex/game.h"
#include "vex/render/fixmath.h"
#include "vex/world/objects.h"
#include "vex/world/weapons.h"
#include "vex/world/weapons_steps.h"

namespace vex {

namespace {

constexpr uint8_t kImpactTimer = 3;  // the fall's count at which the impact flash starts
constexpr uint8_t kImpactDelay = 8;
constexpr uint8_t kBankedFirst = 63;  // roll high bytes 63..191: banked too far to aim
constexpr uint8_t kBankedEnd = 192;
constexpr int32_t kImpactWindow = 3000;
constexpr uint8_t kMissFrames = 15;
constexpr int kFirstTarget = kSlotBase;
constexpr int kLastTarget = 39;
// The sight: from the boresight to the predicted point, its end kept in the view's middle.
constexpr int kSightCentreX = 160, kSightCentreY = 50;
constexpr int kSightStraightTop = 35;
constexpr int kSightLeft = 92, kSightRight = 228, kSightBottom = 94, kSightTop = 2;
constexpr int kSightBar = 5;

// One horizontal offset of the throw: the 16-bit distance word times |sin| or |cos| of the
// heading, negated for a negative one, a quarter of it. A distance of 32,768 or more has its
// top bit taken as a sign by the product, as the 16-bit arithmetic does: the point is then
// thrown the other way, but it stays a point of the world.
int32_t throw_offset(uint16_t distance, Fix32 trig) {
  const Fix32 p = fix_mul(static_cast<Fix32>(distance) << 16, fix_mag(trig));
  int16_t v = static_cast<int16_t>(fix_mag(p) >> 16);
  if (fix_negative(p)) v = static_cast<int16_t>(-v);
  if (fix_negative(trig)) v = static_cast<int16_t>(-v);
  return static_cast<int16_t>(v >> 2);
}

// The throw's distance word: the integer part of e x S. High and fast (e x S of 32,768 or
// more, altitude x speed past 262,144 in level flight) the 16-bit word would take its top bit
// for a sign and the point would jump behind the aircraft; it is held at 32,767 instead, so
// the point only ever moves further ahead. Below that it is the word the product gives; a
// negative e (a steep dive low down) goes on as the two's-complement word it is.
constexpr uint16_t kFarthestThrow = 0x7FFF;
uint16_t throw_distance(uint32_t e, Fix32 speed) {
  if (!fix_negative(e)) {
    const uint64_t whole = ((uint64_t{fix_mag(e)} * fix_mag(speed)) >> 16) >> 16;
    if (whole > kFarthestThrow) return kFarthestThrow;
  }
  return static_cast<uint16_t>(fix_mul(e, speed) >> 16);
}

// One axis of the impact window: the same square, local parts within [-3000, 3000).
bool in_window(uint32_t p, uint32_t impact) {
  if (!same_square(p, impact)) return false;
  const int32_t d = local_difference(p, impact);
  return d >= -kImpactWindow && d < kImpactWindow;
}

}  // namespace

void predict_impact(Game& g) {
  GameState& s = g.s;
  const OwnAircraft& a = s.aircraft;
  const uint8_t roll_hi = static_cast<uint8_t>(static_cast<uint16_t>(a.roll) >> 8);
  if (roll_hi >= kBankedFirst && roll_hi < kBankedEnd) return;
  const int pitch = a.pitch < 0 ? -a.pitch : a.pitch;
  const Fix32 s_mag = fix_mag(sin16(static_cast<Angle16>(pitch * 64)));
  const Fix32 speed = static_cast<Fix32>(a.speed >> 8) << 16;
  const uint32_t t = fix_mul(s_mag, speed) * 8;
  const uint32_t t_int = t >> 16;
  // Nose down (positive pitch) the bomb starts downwards and lands sooner.
  const uint32_t height = a.pitch >= 0 ? a.altitude - t_int : a.altitude + t_int;
  uint32_t e = (height << 16) | (t & 0xFFFF);
  // A steep dive low down makes e negative: it goes on as the two's-complement word it is.
  e = static_cast<uint32_t>(static_cast<int32_t>(e) >> 3);
  const uint16_t distance = throw_distance(e, speed);
  const int32_t dx = throw_offset(distance, sin16(a.heading));
  const int32_t dz = throw_offset(distance, cos16(a.heading));
  WeaponState& w = s.weapons;
  w.impact_x = a.pos_x + static_cast<uint32_t>(dx);
  w.impact_z = a.pos_z + static_cast<uint32_t>(dz);
  WorldObject& marker = s.world.objects[kSlotMarkerPoint];
  marker.x = w.impact_x;
  marker.z = w.impact_z;
  s.controls.modes.bomb_aim_shown = 1;
}

void bomb_sight(Game& g) {
  const ScreenRecord& r = g.s.world_work.screen[kSlotMarkerPoint];
  if (r.sx == kNotProjected) {
    clear_line_in_view(g, kSightCentreX, kSightCentreY, kSightCentreX, kSightStraightTop);
    clear_line_in_view(g, kSightCentreX - kSightBar, kSightStraightTop, kSightCentreX + kSightBar,
                       kSightStraightTop);
    return;
  }
  int x = r.sx + kSightCentreX;
  if (x <= 90) x = kSightLeft;
  if (x >= 230) x = kSightRight;
  int y = r.sy + kSightCentreY;
  if (y >= 96) y = kSightBottom;
  if (y <= 0) y = kSightTop;
  clear_line_in_view(g, kSightCentreX, kSightCentreY, x, y);
  clear_line_in_view(g, x - kSightBar, y, x + kSightBar, y);
}

void bomb_step(Game& g) {
  WeaponState& w = g.s.weapons;
  uint8_t& timer = g.s.controls.latches.bomb_timer;
  if (w.impact_delay != 0) {
    // While the delay is odd the view flashes: the sky fills it and no object is drawn.
    if (--w.impact_delay == 0) bomb_impact_test(g);
    return;
  }
  if (timer != 0) {
    if (--timer == kImpactTimer) w.impact_delay = kImpactDelay;
    return;
  }
  predict_impact(g);
}

// Altitude plays no part: whatever stands on the impact point is destroyed outright.
void bomb_impact_test(Game& g) {
  GameState& s = g.s;
  for (int slot = kFirstTarget; slot <= kLastTarget; ++slot) {
    WorldObject& o = s.world.objects[slot];
    if ((o.state & kHitPoints) == 0) continue;
    if (!in_window(o.x, s.weapons.impact_x) || !in_window(o.z, s.weapons.impact_z)) continue;
    o.state = 0;
    count_kill(g, slot, false);
    return;
  }
  s.messages.timer[kMsgMiss] = kMissFrames;
}

}  // namespace vex
