// The chaff and flare dispensers: one of each at a press, seen by the enemy missile in its
// step of the next frame. A press with the dispenser empty waits until it is restocked.
#include "vex/game.h"
#include "vex/world/weapons_steps.h"

namespace vex {

namespace {

constexpr uint8_t kDispenseFrames = 15;

void dispense(Game& g, uint8_t& request, uint8_t& count, uint8_t& out, MessageId message) {
  if (request != 1 || count == 0) return;
  out = 1;
  request = 0;
  g.s.messages.timer[message] = kDispenseFrames;
  --count;
}

}  // namespace

void countermeasure_step(Game& g) {
  WeaponState& w = g.s.weapons;
  ControlLatches& l = g.s.controls.latches;
  w.chaff_out = 0;
  w.flares_out = 0;
  dispense(g, l.chaff_request, w.chaff_count, w.chaff_out, kMsgChaff);
  dispense(g, l.flare_request, w.flare_count, w.flares_out, kMsgFlares);
}

}  // namespace vex
