// The panel map step (both halves, a busy block) and the lock-on step with its lock box.
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"

#include <memory>

#include "vex/game.h"
#include "vex/platform/display.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/machine.h"
#include "vex/shell/spine.h"
#include "vex/world/objects.h"
#include "vex/world/radar_map.h"

namespace {

struct MapBench : vex::bench::BenchGame {
  MapBench() {
    vex::Game& g = *game;
    vex::GameState& s = g.s;
    // In the air over the surveyed home block with a full trail, both missiles flying, all
    // fighters projected and a fighter in the lock window.
    s.aircraft.altitude = 20000;
    s.aircraft.missiles = 2;
    s.flight.on_ground = 0;
    s.weapons.enemy_missile_life = 200;
    s.weapons.missile_flight = 100;
    for (int i = 0; i < vex::kTrailPoints; ++i) s.world.trail[i] = {uint8_t(2 * i), uint8_t(i)};
    for (int slot : {13, 14, 15, 16, 17}) {
      vex::WorldObject& o = s.world.objects[slot];
      o.x = 40000 + 1000u * slot;
      o.z = 30000;
      o.obj_altitude = 18000;
      s.world_work.screen[slot] = {0, 0};
      s.world_work.camera[slot] = {{9000, 0}, {3000, 0}, {100, 0}};
    }
  }
};

void BM_MapStep(benchmark::State& state) {
  MapBench b;
  vex::Game& g = *b.game;
  for (auto _ : state) {
    vex::map_step(g);            // one half
    vex::map_step(g);            // the other
    g.s.aircraft.pos_x ^= 1024;  // a new map position every frame
  }
  state.SetLabel("two frames: both halves");
}
BENCHMARK(BM_MapStep);

void BM_LockStep(benchmark::State& state) {
  MapBench b;
  vex::Game& g = *b.game;
  g.s.weapons.missile_flight = 0;
  g.s.radar_map.lock_countdown = vex::kLocked;
  g.s.radar_map.lock_target = 16;
  for (auto _ : state) {
    vex::lock_step(g);  // the lock held: the box drawn around the target
    benchmark::DoNotOptimize(g.view);
  }
}
BENCHMARK(BM_LockStep);

void BM_LockCountdown(benchmark::State& state) {
  MapBench b;
  vex::Game& g = *b.game;
  g.s.weapons.missile_flight = 0;
  for (auto _ : state) {
    g.s.radar_map.lock_countdown = 200;  // counting: three fighters in the window
    vex::lock_step(g);
    benchmark::DoNotOptimize(g.s.radar_map.lock_countdown);
  }
}
BENCHMARK(BM_LockCountdown);

}  // namespace
