// A game on a headless machine for the benchmarks: display detected and set up, a new game
// laid out. Each benchmark's fixture derives from it and sets the scene it measures.
#pragma once

#include <memory>

#include "vex/game.h"
#include "vex/platform/display.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/shell/spine.h"

namespace vex::bench {

inline MachineOptions headless_options() {
  MachineOptions o;
  o.headless = true;
  return o;
}

struct BenchGame {
  HeadlessMachine machine{headless_options()};
  std::unique_ptr<Game> game = std::make_unique<Game>();
  BenchGame() {
    Game& g = *game;
    g.m = &machine;
    display_detect(g);
    display_init(g);
    new_game_setup(g);
  }
};

}  // namespace vex::bench
