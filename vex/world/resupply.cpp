// The supplies of a newly set landing site: they arrive when the countdown set by the move
// runs out, and only an aircraft standing on the ground takes them.
#include "vex/game.h"
#include "vex/shell/ground_checks.h"
#include "vex/world/weapons_steps.h"

namespace vex {

namespace {
constexpr uint8_t kResupplyRounds = 248;
}  // namespace

void resupply_step(Game& g) {
  GameState& s = g.s;
  WeaponState& w = s.weapons;
  OwnAircraft& a = s.aircraft;
  if (w.resupply_countdown == 1 && a.altitude == kGroundAltitude) {
    refuel(g);  // a call up into the shell: the servicing's refuelling step
    a.missiles = 2;
    a.bombs = 3;
    a.cannon_rounds = kResupplyRounds;
    w.chaff_count = kCountermeasureStock;
    w.flare_count = kCountermeasureStock;
    a.panel_dirty = 0xFF;
  }
  if (w.resupply_countdown != 0) --w.resupply_countdown;
}

}  // namespace vex
