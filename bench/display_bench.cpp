// Presentation of the view and text drawing, per call.
#include <benchmark/benchmark.h>

#include <cstring>

#include "vex/game.h"
#include "vex/platform/display.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/machine.h"
#include "vex/render/draw2d.h"
#include "vex/render/font.h"

namespace {

struct BenchGame {
  vex::HeadlessMachine machine{[] {
    vex::MachineOptions o;
    o.headless = true;
    return o;
  }()};
  vex::Game game{};
  BenchGame() {
    game.m = &machine;
    vex::display_detect(game);
    vex::display_init(game);
    std::memset(&game.view, 0x1B, sizeof game.view);
  }
};

// One frame's presentation, alternating plain and shaken frames.
void BM_PresentView(benchmark::State& state) {
  BenchGame b;
  b.game.s.mission_end.buffet = 0xFFFF;
  for (auto _ : state) {
    vex::advance_shake(b.game);
    vex::present_view(b.game);
    benchmark::DoNotOptimize(b.machine.screen[0]);
  }
}
BENCHMARK(BM_PresentView);

// A full text panel: 13 lines of 64 characters in dark text, and a column of numbers.
void BM_TextPanel(benchmark::State& state) {
  BenchGame b;
  const char* line = "REASON FOR CRASH: HIT GROUNDhRATE OF DESCENT TOO FAST   ABCDEFGH";
  for (auto _ : state) {
    vex::clear_text_panel(b.game);
    for (int row = 0; row < 13; ++row) vex::draw_text(b.game, 68 + 8 * row, 7, line);
    for (int row = 0; row < 13; ++row)
      vex::draw_number(b.game, 68 + 8 * row, 43, static_cast<uint16_t>(row * 5041),
                       vex::GlyphMode::Set);
    benchmark::DoNotOptimize(b.machine.screen[0]);
  }
  state.SetItemsProcessed(state.iterations() * 13 * (64 + 5));
}
BENCHMARK(BM_TextPanel);

// Present plus a frame's worth of head-up text in the view.
void BM_PresentWithViewText(benchmark::State& state) {
  BenchGame b;
  for (auto _ : state) {
    vex::draw_number_in_view(b.game, 12, 46, 12345);
    for (int col = 35; col < 38; ++col) vex::draw_glyph_in_view(b.game, 12, col, col - 30);
    vex::present_view(b.game);
    benchmark::DoNotOptimize(b.machine.screen[0]);
  }
}
BENCHMARK(BM_PresentWithViewText);

}  // namespace
