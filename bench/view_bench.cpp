// One frame of the 3D view (sky, mountains, cockpit overlay, roll indicator) per attitude.
#include <benchmark/benchmark.h>

#include <memory>

#include "vex/platform/headless_machine.h"
#include "vex/render/compose.h"
#include "vex/shell/game.h"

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
    {0x3000, 0x9000, 64, 0x0000, 0x0000, 0, 0},
    {0x3000, 0x9000, 800, 0x4000, 0x2000, -30, 0},
    {0x3000, 0x8000, 1200, 0x4000, 0x8000, 0, 0xFF},
    {0xA000, 0x5000, 700, 0x0000, 0x0000, -5, 0},
    {0x3000, 0x9000, 12000, 0x4000, 0x1000, 15, 0},
};

void BM_RenderView(benchmark::State& state) {
  vex::MachineOptions o;
  o.headless = true;
  vex::HeadlessMachine machine(o);
  auto game = std::make_unique<vex::Game>();
  game->m = &machine;
  const Attitude& a = kAttitudes[state.range(0)];
  vex::OwnAircraft& s = game->s.aircraft;
  s.pos_x = a.x;
  s.pos_z = a.z;
  s.altitude = a.altitude;
  s.heading = a.heading;
  s.roll = static_cast<int16_t>(a.roll);
  s.pitch = a.pitch;
  game->s.flight.inverted = a.inverted;
  vex::build_view_matrix(*game);
  for (auto _ : state) {
    vex::render_view(*game);
    benchmark::DoNotOptimize(game->view.even_bank[0]);
  }
  static const char* const kNames[] = {"home level", "climbing bank", "inverted", "near mountain",
                                       "above clouds"};
  state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(BM_RenderView)->DenseRange(0, 4);

}  // namespace
