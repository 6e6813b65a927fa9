// The air-to-air missile's lock-on with its lock box, and the "ENEMY IN SIGHT" cue.
#include "vex/game.h"
#include "vex/render/picture.h"
#include "vex/world/objects.h"
#include "vex/world/radar_map.h"

namespace vex {

namespace {

constexpr uint16_t kLockAltitude = 10000;  // no lock below this
constexpr int kLockWindow = 5;             // screen offsets in [-5, 5) count towards a lock
constexpr uint8_t kTargetAquiredFrames = 35;
constexpr int kSightWindow = 10;  // screen offsets in [-10, 10) are in the sight
constexpr uint16_t kSightRangeHigh = 20000;
constexpr uint16_t kSightRangeLow = 12000;
constexpr uint8_t kEnemyInSightFrames = 15;
constexpr int kBoxPictureArmed = 3;  // pictures 0 and 1 blink an unarmed lock

bool in_window(const ScreenRecord& r, int half) {
  return r.sy >= -half && r.sy < half && r.sx >= -half && r.sx < half;
}

// Keeps the lock while the target stays in the middle of the view, and draws the box on it.
void lock_box(Game& g) {
  GameState& s = g.s;
  RadarMapState& r = s.radar_map;
  if (s.aircraft.altitude < kLockAltitude) return;
  s.weapons.missile_target = r.lock_target;
  const int slot = r.lock_target < kObjectSlots ? r.lock_target : kSlotFighterFirst;
  const ScreenRecord& sr = s.world_work.screen[slot];
  const int y = sr.sy + 50;
  const int x = sr.sx + 160;
  if (s.world_work.camera[slot].forward.sign == kNotProjectedSign || y < 10 || y >= 80 || x < 120 ||
      x >= 200) {
    s.controls.latches.missile_armed = 0;
    r.lock_countdown = kLockCountdownStart;
    return;
  }
  const int picture = s.controls.latches.missile_armed == 1 ? kBoxPictureArmed : r.blink_phase;
  draw_set_picture(g, static_cast<int16_t>(y), static_cast<int16_t>(x), kSetLockBox, picture,
                   Variant::Normal);
}

}  // namespace

void lock_step(Game& g) {
  GameState& s = g.s;
  RadarMapState& r = s.radar_map;
  if (s.weapons.missile_flight != 0 || s.aircraft.altitude < kLockAltitude ||
      s.aircraft.missiles == 0)
    return;
  if (r.lock_countdown == kLocked) {
    lock_box(g);
    return;
  }
  // Each fighter in the window counts once a frame; the count is not restored in between.
  for (int slot = kSlotFighterFirst; slot < kSlotFighterFirst + kFighters; ++slot) {
    if (!in_window(s.world_work.screen[slot], kLockWindow)) continue;
    if (--r.lock_countdown != 0) continue;
    s.messages.timer[kMsgTargetAquired] = kTargetAquiredFrames;
    r.lock_countdown = kLocked;
    r.lock_target = static_cast<uint16_t>(slot);
    lock_box(g);
    return;
  }
}

void enemy_in_sight_step(Game& g) {
  GameState& s = g.s;
  const uint16_t range = s.aircraft.altitude >= kLockAltitude ? kSightRangeHigh : kSightRangeLow;
  auto in_sight = [&](int slot) {
    return in_window(s.world_work.screen[slot], kSightWindow) &&
           s.world_work.camera[slot].forward.mag < range;
  };
  uint8_t timer = 0;
  for (int slot = kSlotFighterFirst; slot < kSlotFighterFirst + kFighters && timer == 0; ++slot)
    if (in_sight(slot)) timer = kEnemyInSightFrames;
  for (int slot = kSlotSamFirst; slot < kSlotTankFirst + 12 && timer == 0; ++slot)
    if (in_sight(slot)) timer = kEnemyInSightFrames;
  s.messages.timer[kMsgEnemyInSight] = timer;
}

}  // namespace vex
