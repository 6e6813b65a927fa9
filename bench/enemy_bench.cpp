// The enemy's steps of one busy frame: a tank, the SAM sites with four of them tracking, and
// the three fighters (one patrolling, one manoeuvring in front, one pursuing).
#include <benchmark/benchmark.h>

#include <memory>

#include "vex/flight/fighters.h"
#include "vex/game.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/shell/spine.h"
#include "vex/world/enemy.h"

namespace {

void BM_EnemyStepsBusyFrame(benchmark::State& state) {
  vex::MachineOptions o;
  o.headless = true;
  vex::HeadlessMachine machine(o);
  auto game = std::make_unique<vex::Game>();
  vex::Game& g = *game;
  g.m = &machine;
  vex::new_game_setup(g);
  g.s.aircraft.altitude = 12000;
  g.s.aircraft.heading = 0x1000;
  const vex::GameState start = g.s;
  for (auto _ : state) {
    state.PauseTiming();
    g.s = start;
    vex::WorldWork& w = g.s.world_work;
    for (int slot = 21; slot < 25; ++slot) w.camera[slot] = {{3000, 0}, {2000, 0}, {100, 0}};
    w.camera[17].forward = {4000, 0};       // fighter 0 in front
    w.camera[16].forward = {4000, 0x8000};  // fighter 1 behind
    w.camera[15].forward.sign = vex::kNotProjectedSign;
    state.ResumeTiming();
    for (int frame = 0; frame < 100; ++frame) {
      g.s.aircraft.altitude = (frame & 1) ? 12000 : 5000;  // SAMs below, fighters above
      vex::sam_step(g);
      vex::tank_step(g);
      vex::fly_fighters(g);
    }
    benchmark::DoNotOptimize(g.s.world.objects[15].x);
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_EnemyStepsBusyFrame);

}  // namespace
