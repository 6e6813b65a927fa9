// One frame of the 3D view (sky, mountains, cockpit overlay, roll indicator) per attitude.
#include <benchmark/benchmark.h>

#include <memory>

#include "vex/game.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/machine.h"
#include "vex/render/compose.h"
#include "vex/render/fixmath.h"
#include "vex/render/sky.h"
#include "vex/render/terrain.h"

namespace {

struct Attitude {
  uint32_t x, z;
  uint16_t altitude, heading, roll;
  int16_t pitch;
  uint8_t inverted;
};

// Level at home, a climbing 45-degree bank towards the mountains, inverted over them, close
// to a mountain, above the clouds.
constexpr Attitude kAttitudes[] = {
    {0x3000, 0x9000, 64, 0x0000, 0x0000, 0, 0},      {0x3000, 0x9000, 800, 0x4000, 0x2000, -30, 0},
    {0x3000, 0x8000, 1200, 0x4000, 0x8000, 0, 0xFF}, {0xA000, 0x5000, 700, 0x0000, 0x0000, -5, 0},
    {0x3000, 0x9000, 12000, 0x4000, 0x1000, 15, 0},
};

const char* const kNames[] = {"home level", "climbing bank", "inverted", "near mountain",
                              "above clouds"};

struct BenchGame {
  vex::HeadlessMachine machine{[] {
    vex::MachineOptions o;
    o.headless = true;
    return o;
  }()};
  std::unique_ptr<vex::Game> game = std::make_unique<vex::Game>();
  explicit BenchGame(int attitude);
};

BenchGame::BenchGame(int attitude) {
  game->m = &machine;
  const Attitude& a = kAttitudes[attitude];
  vex::OwnAircraft& s = game->s.aircraft;
  s.pos_x = a.x;
  s.pos_z = a.z;
  s.altitude = a.altitude;
  s.heading = a.heading;
  s.roll = static_cast<int16_t>(a.roll);
  s.pitch = a.pitch;
  game->s.flight.inverted = a.inverted;
  vex::build_view_matrix(*game);
}

// The whole composition (with the world-object pass over an empty world).
void BM_RenderView(benchmark::State& state) {
  BenchGame b(int(state.range(0)));
  for (auto _ : state) {
    vex::render_view(*b.game);
    benchmark::DoNotOptimize(b.game->view.even_bank[0]);
  }
  state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_RenderView)->DenseRange(0, 4);

// Sky and mountains alone, through the run lists into the view buffer.
void BM_SkyAndTerrain(benchmark::State& state) {
  BenchGame b(int(state.range(0)));
  for (auto _ : state) {
    vex::draw_sky(*b.game);
    vex::draw_terrain(*b.game);
    benchmark::DoNotOptimize(b.game->view.even_bank[0]);
  }
  state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_SkyAndTerrain)->DenseRange(0, 4);

// The cockpit frame over the view.
void BM_CockpitOverlay(benchmark::State& state) {
  BenchGame b(0);
  for (auto _ : state) {
    vex::overlay_cockpit_frame(*b.game);
    benchmark::DoNotOptimize(b.game->view.even_bank[0]);
  }
}
BENCHMARK(BM_CockpitOverlay);

}  // namespace
