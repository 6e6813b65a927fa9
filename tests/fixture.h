// Test fixture: a fresh game on a headless machine whose quit() throws.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "vex/game.h"
#include "vex/platform/keyboard.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/machine.h"
#include "vex/platform/machine/script.h"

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

// A fresh game on a headless machine whose keys come from an input script, with the keyboard
// handler installed.
struct ScriptedGame {
  Script script;
  std::unique_ptr<HeadlessMachine> machine;
  std::unique_ptr<Game> game;

  explicit ScriptedGame(const std::string& text) {
    std::string error;
    EXPECT_TRUE(script_parse("test", text, &script, &error)) << error;
    MachineOptions o;
    o.headless = true;
    machine = std::make_unique<HeadlessMachine>(o, &script);
    machine->throw_on_quit = true;
    game = std::make_unique<Game>();
    game->m = machine.get();
    kbd_install(*game);
  }
  GameState& s() { return game->s; }
  const uint8_t* screen() const { return machine->screen; }
};

}  // namespace vex::test
