// The flight step (with the view matrix it rebuilds) and the projection of one point.
#include <benchmark/benchmark.h>

#include <memory>

#include "vex/flight/aircraft.h"
#include "vex/game.h"
#include "vex/render/fixmath.h"

namespace {

using namespace vex;

// Builds an in-flight state with the controls held off centre. No machine is attached to the game,
// so it suits only steps that need none.
std::unique_ptr<Game> airborne_game() {
  auto g = std::make_unique<Game>();
  OwnAircraft& a = g->s.aircraft;
  // The reset comes first, so that the values set below stand over whatever it writes.
  reset_flight(*g);
  g->s.flight.on_ground = 0;
  a.altitude = 6000;
  a.speed = 150 << 8;
  a.throttle = 200;
  a.elevator = 30;
  a.aileron = 8;
  a.rudder = 10;
  a.pos_x = 0x400000;
  a.pos_z = 0x400000;
  return g;
}

void BM_StepFlight(benchmark::State& state) {
  auto g = airborne_game();
  for (auto _ : state) {
    // Nothing is restored between iterations: each step flies on from the state the last one left.
    step_flight(*g);
    benchmark::DoNotOptimize(g->s.view_matrix);
  }
}
BENCHMARK(BM_StepFlight);

void BM_StepFlightHover(benchmark::State& state) {
  auto g = airborne_game();
  // The speed stays at 150 << 8, so the run begins in fast forward flight, not at a standstill.
  g->s.aircraft.nozzle_angle = 90;
  g->s.aircraft.throttle = 248;
  for (auto _ : state) {
    step_flight(*g);
    benchmark::DoNotOptimize(g->s.view_matrix);
  }
}
BENCHMARK(BM_StepFlightHover);

void BM_BuildViewMatrix(benchmark::State& state) {
  auto g = airborne_game();
  g->s.aircraft.pitch = -37;
  g->s.aircraft.roll = 0x1234;
  uint16_t h = 0;
  for (auto _ : state) {
    // 97 is odd, so the 16-bit heading wraps through all 65536 values before one repeats.
    g->s.aircraft.heading = h += 97;
    build_view_matrix(*g);
    benchmark::DoNotOptimize(g->s.view_matrix);
  }
}
BENCHMARK(BM_BuildViewMatrix);

// One object as the world-object pass handles it: relative position, view space, projection.
void BM_ObjectToScreen(benchmark::State& state) {
  auto g = airborne_game();
  g->s.aircraft.pitch = 12;
  g->s.aircraft.roll = 0x0800;
  g->s.aircraft.heading = 0x2000;
  build_view_matrix(*g);
  uint32_t x = 0x400000 + 3000;
  for (auto _ : state) {
    RelativePosition rel;
    bool far = false;
    ViewPoint p;
    int16_t sx = 0, sy = 0;
    // Flips the offset from the aircraft between 3000 and 2744, so the input differs on every
    // pass.
    x ^= 0x100;
    // A rejected point skips the projection, and sx and sy then keep their zeros.
    if (relative_position_object(*g, x, 0x400000 + 9000, 5800, &rel, &far) &&
        !to_view_space(*g, rel, &p)) {
      benchmark::DoNotOptimize(project_point(p, &sx, &sy));
    }
    benchmark::DoNotOptimize(sx);
    benchmark::DoNotOptimize(sy);
  }
}
BENCHMARK(BM_ObjectToScreen);

void BM_ProjectPoint(benchmark::State& state) {
  ViewPoint p{{4000, 0}, {700, kViewNegative}, {300, 0}};
  for (auto _ : state) {
    int16_t sx, sy;
    // Flipping the low bit moves the magnitude by one and back, leaving the sign alone.
    p.lateral.mag ^= 1;
    benchmark::DoNotOptimize(project_point(p, &sx, &sy));
    benchmark::DoNotOptimize(sx);
    benchmark::DoNotOptimize(sy);
  }
}
BENCHMARK(BM_ProjectPoint);

}  // namespace
