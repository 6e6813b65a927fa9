// The weapons step in a busy frame, and the two missiles' steps.
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"

#include <memory>

#include "vex/game.h"
#include "vex/platform/display.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/machine.h"
#include "vex/shell/spine.h"
#include "vex/world/weapons.h"

namespace {

struct WeaponsBench : vex::bench::BenchGame {
  WeaponsBench() {
    vex::Game& g = *game;
    vex::GameState& s = g.s;
    s.aircraft.altitude = 3000;
    s.aircraft.speed = 120 << 8;
    s.aircraft.pitch = 20;
    // Every slot projected in the gun's window, all destroyed but the last tank, so the hit
    // test walks the whole table; the marker point on screen for the bomb sight.
    for (int slot = 0; slot < vex::kObjectSlots; ++slot) {
      s.world_work.screen[slot] = {static_cast<int16_t>(slot % 7 - 3), 2};
      s.world_work.camera[slot].forward = {5000, 0};
      s.world.objects[slot].state = 0;
    }
    s.world_work.screen[vex::kSlotMarkerPoint] = {30, -40};
  }
  // The frame's weapons work: a bomb aimed (sight and prediction), the tracer's last frame
  // with its hit test on slot 39, both dispensers, a supply countdown.
  void arm() {
    vex::GameState& s = game->s;
    s.controls.modes.bomb_mode = 1;
    s.controls.modes.bomb_aim_shown = 1;
    s.aircraft.cannon_rounds = 200;
    s.weapons.tracer_x0 = 159;
    s.weapons.tracer_y0 = 51;
    s.weapons.tracer_x1 = 159;
    s.weapons.tracer_y1 = 51;
    s.weapons.tracer_size = 1;
    s.world.objects[39].state = 3;
    s.controls.latches.chaff_request = 1;
    s.controls.latches.flare_request = 1;
    s.weapons.chaff_count = 9;
    s.weapons.flare_count = 9;
    s.weapons.resupply_countdown = 50;
  }
};

void BM_WeaponsStepBusy(benchmark::State& state) {
  WeaponsBench b;
  for (auto _ : state) {
    b.arm();
    vex::weapons_step(*b.game);
    benchmark::DoNotOptimize(b.game->view.even_bank[0]);
  }
}
BENCHMARK(BM_WeaponsStepBusy);

// Both missiles in flight: the player's steering on a far fighter, the enemy's on the jet.
void BM_MissileSteps(benchmark::State& state) {
  WeaponsBench b;
  vex::GameState& s = b.game->s;
  s.world.objects[16] = {40 << 16, 40 << 16, 5000, 0, 3, 3};
  s.weapons.missile_target = 16;
  for (auto _ : state) {
    s.weapons.missile_flight = 200;
    s.weapons.enemy_missile_life = 200;
    s.world.objects[vex::kSlotEnemyMissile].x = s.aircraft.pos_x + 60000;
    vex::own_missile_step(*b.game);
    vex::enemy_missile_step(*b.game);
    benchmark::DoNotOptimize(s.world.objects[vex::kSlotOwnMissile].x);
  }
}
BENCHMARK(BM_MissileSteps);

}  // namespace
