// The world-object pass with the sprite queue, per frame.
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"

#include <memory>

#include "vex/game.h"
#include "vex/platform/display.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/machine.h"
#include "vex/render/fixmath.h"
#include "vex/shell/spine.h"
#include "vex/world/objects.h"

namespace {

struct WorldBench : vex::bench::BenchGame {
  explicit WorldBench(bool busy) {
    vex::Game& g = *game;
    vex::OwnAircraft& a = g.s.aircraft;
    a.altitude = 400;
    a.pitch = 10;
    a.roll = 0x0C00;  // a little bank: rotated pictures
    vex::build_view_matrix(g);
    if (!busy) return;
    // A busy frame: every slot present in a fan ahead, near and far, so that the queue
    // fills to its 40 records and the near pictures are large.
    for (int slot = 0; slot < vex::kObjectSlots; ++slot) {
      vex::WorldObject& o = g.s.world.objects[slot];
      const int ahead = 900 + slot * 260;
      const int side = ((slot * 37) % 21 - 10) * ahead / 14;
      o.x = a.pos_x + static_cast<uint32_t>(side);
      o.z = a.pos_z + static_cast<uint32_t>(ahead);
      o.obj_altitude = 70;
      if (o.shape == 255 || o.shape == 11 || o.shape == 2) o.shape = 5;
      o.state = 3;
    }
    g.s.weapons.missile_flight = 100;
  }
};

// The mission's opening frame: on the ground at the home base.
void BM_ObjectPassHome(benchmark::State& state) {
  WorldBench b(false);
  for (auto _ : state) {
    vex::object_pass(*b.game);
    benchmark::DoNotOptimize(b.game->view.even_bank[0]);
  }
}
BENCHMARK(BM_ObjectPassHome);

// Fifty objects in view: 40 queued and drawn, farthest first.
void BM_ObjectPassBusy(benchmark::State& state) {
  WorldBench b(true);
  // How many pictures one such frame queues.
  b.game->s.weapons.impact_delay = 1;
  vex::object_pass(*b.game);
  state.counters["queued"] = b.game->sprites.free_index;
  b.game->s.weapons.impact_delay = 0;
  for (auto _ : state) {
    b.game->s.world.objects[vex::kSlotExplosion].state = 8;
    vex::object_pass(*b.game);
    benchmark::DoNotOptimize(b.game->view.even_bank[0]);
  }
}
BENCHMARK(BM_ObjectPassBusy);

}  // namespace
