// The tanks: one tank a frame drives 65 units on each axis towards its group's landing site;
// a tank that overruns its site sends the site to the home base, and a tank on the home base
// ends the mission. Destroyed tanks drive too, until their group comes back.
#include "vex/game.h"
#include "vex/render/draw2d.h"
#include "vex/shell/menu.h"
#include "vex/world/enemy.h"

namespace vex {

namespace {

constexpr int kSlotTankLast = kSlotTankFirst + 11;  // 39
constexpr uint32_t kHomeRadius = 0x45;              // 69
constexpr uint32_t kLampRadius = 1000;
constexpr uint32_t kArriveRadius = 0x43;  // 67
constexpr uint32_t kJumpFrom = 0xCEA4;    // 52,900: a low 16 bits of the distance this big...
constexpr uint32_t kJumpTo = 0xCE40;      // ...puts the tank 52,800 from the site
constexpr uint32_t kTankStep = 0x41;      // 65

// The panel lamp of each landing site: top scanline, left edge in half-pixels, size.
constexpr int kLampTop = 191;
constexpr int kLampHeight = 8;
constexpr int kLampWidth = 4;
constexpr int kLampLeft[kLandingSites] = {40, 72, 108, 132};

uint32_t abs_difference(uint32_t a, uint32_t b) {
  const int32_t d = static_cast<int32_t>(a - b);
  return d < 0 ? 0u - static_cast<uint32_t>(d) : static_cast<uint32_t>(d);
}

int group_of_tank(int slot) {
  if (slot < kSlotTankFirst + 4) return 0;
  if (slot < kSlotTankFirst + 8) return 1;
  if (slot < kSlotTankFirst + 10) return 2;
  return 3;
}

struct AxisCounts {
  int home = 2;
  int arrive = 2;
};

// One axis of a tank's move: the home and arrival tests, the lamp, the jump and the step.
void tank_axis(Game& g, int group, uint32_t& coord, uint32_t home, uint32_t site, AxisCounts& c) {
  if (abs_difference(coord, home) < kHomeRadius) --c.home;
  const int32_t d = static_cast<int32_t>(coord - site);
  const uint32_t ad = abs_difference(coord, site);
  if (ad < kLampRadius) {
    swap_colours_rect(g, kLampTop, kLampLeft[group], kLampHeight, kLampWidth);
    if (ad < kArriveRadius) --c.arrive;
  }
  if ((ad & 0xFFFF) >= kJumpFrom) coord = site + kJumpTo;
  if (d >= 0) {
    coord -= kTankStep;
  } else {
    coord += kTankStep;
  }
}

}  // namespace

void tank_step(Game& g) {
  EnemyState& e = g.s.enemy;
  // A slot out of range (a damaged saved game) starts the round again.
  if (e.next_tank_slot < kSlotTankFirst || e.next_tank_slot > kSlotTankLast)
    e.next_tank_slot = kSlotTankLast;
  const int slot = e.next_tank_slot;
  const int group = group_of_tank(slot);
  WorldObject& t = g.s.world.objects[slot];
  LandingSite& site = g.s.world.landing_sites[group];
  AxisCounts c;
  tank_axis(g, group, t.x, kHomeBaseX, site.x, c);
  tank_axis(g, group, t.z, kHomeBaseZ, site.z, c);
  if (c.home == 0) g.s.shell.crash_reason = kCrashHomeBase;
  if (c.arrive == 0) site = {kHomeBaseX, kHomeBaseZ};  // overrun: the group drives home
  e.next_tank_slot = slot == kSlotTankFirst ? kSlotTankLast : slot - 1;
}

void respawn_group(Game& g, int group) {
  if (group < 0 || group >= kTankGroups) return;
  const uint16_t k = g.s.timer.slow_machine ? 6 : 3;
  TankGroup& tg = g.s.world_work.tank_groups[group];
  for (int m = tg.first; m < tg.end && m < 12; ++m) {
    WorldObject& o = g.s.world.objects[kSlotTankFirst + m];
    o.x += static_cast<uint32_t>(k) << 16;
    o.z += static_cast<uint32_t>(k) << 16;
    o.state = k;
  }
  tg.current_member = tg.first;
  check_mission_objective(g);  // up to the shell: a whole group destroyed may meet the objective
}

}  // namespace vex
