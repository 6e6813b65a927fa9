// The scenery and ground-fire step in a busy working frame: low near all twelve tanks with
// every one of them projected and in range, and a scenery object to re-place.
#include <benchmark/benchmark.h>

#include <memory>

#include "vex/flight/ground_fire.h"
#include "vex/game.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/render/fixmath.h"
#include "vex/shell/spine.h"

namespace {

void BM_SceneryAndGroundFireBusy(benchmark::State& state) {
  vex::MachineOptions o;
  o.headless = true;
  vex::HeadlessMachine machine(o);
  auto game = std::make_unique<vex::Game>();
  vex::Game& g = *game;
  g.m = &machine;
  vex::new_game_setup(g);
  vex::OwnAircraft& a = g.s.aircraft;
  a.altitude = 1200;
  a.speed_z = 150;
  for (int slot = 0; slot < vex::kObjectSlots; ++slot) {
    vex::ViewPoint& v = g.s.world_work.camera[slot];
    v.forward = {static_cast<uint16_t>(1000 + 100 * slot), 0};
    v.lateral = {500, 0};
    v.vertical = {1100, vex::kViewNegative};
  }
  for (auto _ : state) {
    g.s.ground_fire.scenery_clock = 1;  // a working frame every time
    g.s.world_work.camera[g.s.ground_fire.scenery_slot].forward.sign = vex::kViewNegative;
    g.s.ground_fire.damage_level = 0;  // never the fourth hit
    vex::scenery_and_ground_fire(g);
    vex::altitude_switch(g);
    benchmark::DoNotOptimize(g.s.world.objects[0].z);
  }
}
BENCHMARK(BM_SceneryAndGroundFireBusy);

}  // namespace
