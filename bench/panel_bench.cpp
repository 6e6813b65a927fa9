// The instrument panel update and the head-up display, per frame.
#include <benchmark/benchmark.h>

#include <cstring>

#include "vex/cockpit/hud.h"
#include "vex/cockpit/panel.h"
#include "vex/game.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/machine.h"

namespace {

struct PanelBench {
  vex::HeadlessMachine machine{[] {
    vex::MachineOptions o;
    o.headless = true;
    return o;
  }()};
  vex::Game game{};
  PanelBench() {
    game.m = &machine;
    std::memset(&game.view, 0xFF, sizeof game.view);
    game.s.aircraft.cannon_rounds = 240;
    game.s.aircraft.missiles = 2;
    game.s.aircraft.bombs = 3;
    vex::save_left_display(game);
  }
};

// A quiet frame: nothing flagged, only the head-up display.
void BM_PanelQuietFrame(benchmark::State& state) {
  PanelBench b;
  for (auto _ : state) {
    vex::update_panel(b.game);
    benchmark::DoNotOptimize(b.game.view.even_bank[0]);
  }
}
BENCHMARK(BM_PanelQuietFrame);

// Every flight-page instrument redrawn each frame.
void BM_PanelAllInstruments(benchmark::State& state) {
  PanelBench b;
  for (auto _ : state) {
    b.game.s.aircraft.panel_dirty = vex::kDirtyInstruments;
    b.game.s.aircraft.throttle = static_cast<uint8_t>((b.game.s.aircraft.throttle + 4) % 252);
    vex::update_panel(b.game);
    benchmark::DoNotOptimize(b.machine.screen[0]);
  }
}
BENCHMARK(BM_PanelAllInstruments);

// The worst frame: switching to the stores page and drawing it whole.
void BM_PanelStoresPage(benchmark::State& state) {
  PanelBench b;
  b.game.s.aircraft.stores_page = 1;
  for (auto _ : state) {
    b.game.s.controls.latches.stores_changed = 1;
    vex::update_panel(b.game);
    benchmark::DoNotOptimize(b.machine.screen[0]);
  }
}
BENCHMARK(BM_PanelStoresPage);

void BM_DrawHud(benchmark::State& state) {
  PanelBench b;
  for (auto _ : state) {
    vex::draw_hud(b.game);
    benchmark::DoNotOptimize(b.game.view.even_bank[0]);
  }
}
BENCHMARK(BM_DrawHud);

}  // namespace
