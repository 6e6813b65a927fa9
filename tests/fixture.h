// Test fixture: a fresh game on a headless machine whose quit() throws.
#pragma once

#include <memory>

#include "vex/platform/headless_machine.h"
#include "vex/shell/game.h"

namespace vex::test {

struct TestGame {
  std::unique_ptr<HeadlessMachine> machine;
  std::unique_ptr<Game> game;

  explicit TestGame(bool ega = true) {
    MachineOptions o;
    o.headless = true;
    o.ega = ega;
    machine = std::make_unique<HeadlessMachine>(o);
    machine->throw_on_quit = true;
    game = std::make_unique<Game>();
    game->m = machine.get();
  }
  Game& g() { return *game; }
  HeadlessMachine& m() { return *machine; }
  GameState& s() { return game->s; }
};

}  // namespace vex::test
