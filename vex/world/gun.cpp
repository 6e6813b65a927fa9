// The gun: a burst's tracer converges on the boresight over five frames, and on the fifth the
// first object in the middle of the view is hit, if it is in range.
#include <initializer_list>

#include "vex/game.h"
#include "vex/world/weapons.h"
#include "vex/world/weapons_steps.h"

namespace vex {

namespace {

constexpr uint8_t kGunJammedRounds = 6;  // the tracer stands still at this count
constexpr int16_t kTracerStartX0 = 120, kTracerStartY0 = 90;
constexpr int16_t kTracerStartX1 = 142, kTracerStartY1 = 68;
constexpr int16_t kTracerFirstSize = 22, kTracerSecondSize = 10;
constexpr int16_t kTracerEndRow = 50;
constexpr uint8_t kGunSoundBursts = 8;
constexpr int kGunWindow = 10;  // screen offsets in [-10, 10) are in the gun's window
constexpr uint16_t kGunRangeHigh = 20000;
constexpr uint16_t kGunRangeLow = 12000;
constexpr uint8_t kMissFrames = 15;
constexpr uint16_t kHitExplosionFrames = 2;
constexpr uint16_t kKillExplosionFrames = 8;
constexpr int kLastTarget = 39;
constexpr int kMirrorColumn = 320;  // column c of the left dashes mirrors to 320 - c

// Two dashes on the line from the start point, and their mirror images about the centre line.
void draw_tracer(Game& g) {
  const WeaponState& w = g.s.weapons;
  const int h = w.tracer_size >> 2;
  const int x = w.tracer_x0;
  const int y = w.tracer_y0;
  for (int k : {0, 2}) {
    const int xa = x + k * h, ya = y - k * h;
    const int xb = x + (k + 1) * h, yb = y - (k + 1) * h;
    clear_line_in_view(g, xa, ya, xb, yb);
    clear_line_in_view(g, kMirrorColumn - xa, ya, kMirrorColumn - xb, yb);
  }
}

bool in_gun_window(const ScreenRecord& r) {
  return r.sy >= -kGunWindow && r.sy < kGunWindow && r.sx >= -kGunWindow && r.sx < kGunWindow;
}

}  // namespace

void tracer_step(Game& g) {
  OwnAircraft& a = g.s.aircraft;
  WeaponState& w = g.s.weapons;
  if (a.cannon_rounds == kGunJammedRounds) return;
  if (w.tracer_x0 != 0) {
    w.tracer_x0 = w.tracer_x1;
    w.tracer_y0 = w.tracer_y1;
    w.tracer_x1 = static_cast<int16_t>(w.tracer_x1 + w.tracer_size);
    w.tracer_y1 = static_cast<int16_t>(w.tracer_y1 - w.tracer_size);
    draw_tracer(g);
    w.tracer_size = static_cast<int16_t>(w.tracer_size >> 1);
    if (w.tracer_y1 <= kTracerEndRow) {
      w.tracer_x0 = 0;
      a.fire_latch = 0;  // a held Space fires the next burst
      gun_hit_test(g);
    }
  } else if (a.cannon_request == 1) {
    w.tracer_x0 = kTracerStartX0;
    w.tracer_y0 = kTracerStartY0;
    w.tracer_x1 = kTracerStartX1;
    w.tracer_y1 = kTracerStartY1;
    w.tracer_size = kTracerFirstSize;
    draw_tracer(g);
    g.s.sound.sound_request = kGunSoundBursts;
    w.tracer_size = kTracerSecondSize;
    a.cannon_request = 0;
  }
}

// The first object in the window decides: out of range it is a miss, even if a later one
// would be in range; one destroyed already lets the next one in the window decide.
void gun_hit_test(Game& g) {
  GameState& s = g.s;
  const uint16_t range = s.aircraft.altitude >= kHighWorld ? kGunRangeHigh : kGunRangeLow;
  for (int slot = 1; slot <= kLastTarget; ++slot) {
    if (!in_gun_window(s.world_work.screen[slot])) continue;
    if (s.world_work.camera[slot].forward.mag >= range) break;
    WorldObject& o = s.world.objects[slot];
    if ((o.state & kHitPoints) == 0) continue;
    --o.state;  // hit points are the low bits; a hidden object is hit all the same
    if ((o.state & kHitPoints) != 0) {
      place_explosion(g, o, kHitExplosionFrames);
      return;
    }
    place_explosion(g, o, kKillExplosionFrames);
    o.state = 0;
    count_kill(g, slot, true);
    return;
  }
  s.messages.timer[kMsgMiss] = kMissFrames;
}

}  // namespace vex
