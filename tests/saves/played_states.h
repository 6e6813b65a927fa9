// States of the game as play reaches them: a script is flown from the program's start on a
// headless machine, and a callback sees the whole state at every wait of the game (every
// frame's padding, every pass of a menu, a dialog or an Enter wait). The save-and-load tests
// and the game-file fuzz target start from these states.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "vex/game.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/script.h"
#include "vex/shell/spine.h"

namespace vex::test {

// A headless machine that shows the game's state to a callback before each wait.
class WatchingMachine : public HeadlessMachine {
 public:
  WatchingMachine(const MachineOptions& o, Script* script, const Game* game,
                  std::function<void(const GameState&)> seen)
      : HeadlessMachine(o, script), game_(game), seen_(std::move(seen)) {}
  void wait_us(uint64_t us) override {
    seen_(game_->s);
    HeadlessMachine::wait_us(us);
  }
  void wait_until_us(uint64_t deadline_us) override {
    seen_(game_->s);
    HeadlessMachine::wait_until_us(deadline_us);
  }
  void idle() override {
    seen_(game_->s);
    HeadlessMachine::idle();
  }

 private:
  const Game* game_;
  std::function<void(const GameState&)> seen_;
};

// Flies `script_text` from the program's start (the menu) until the script quits or ends,
// in a scratch directory of its own (the script's saves and screenshots land there), and
// returns false if the script did not parse.
inline bool fly_watching(const std::string& name, const std::string& script_text,
                         const std::function<void(const GameState&)>& seen) {
  Script script;
  std::string error;
  if (!script_parse(name, script_text, &script, &error)) return false;
  namespace fs = std::filesystem;
  const fs::path here = fs::current_path();
  const fs::path dir = fs::temp_directory_path() /
                       ("vex_played_" + std::to_string(::getpid()) + "_" + std::to_string(rand()));
  fs::create_directories(dir);
  fs::current_path(dir);
  MachineOptions o;
  o.headless = true;
  auto g = std::make_unique<Game>();
  WatchingMachine m(o, &script, g.get(), seen);
  m.throw_on_quit = true;
  g->m = &m;
  try {
    game_main(*g);
  } catch (const MachineQuit&) {}
  fs::current_path(here);
  fs::remove_all(dir);
  return true;
}

inline std::string read_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// "PRODUCE DEMO" as PILOT: a landing-site key on the ground, steering to a site, a save and a
// load, an ejection with the demo saved, then "SHOW DEMO" replaying it and an ejection.
inline const char* const kSiteKeysSaveLoadAndDemo =
    "wait 300\ntap LEFT\ntap ENTER\ntap LEFT\ntap ENTER\nframes 20\ntap W\n"
    "frames 4\ntap 8\ntap E\nframes 4\ndown CTRL S\nframes 1\nup CTRL S\n"
    "wait 300\ntap ENTER\nwait 300\ntap ENTER\nframes 4\ndown CTRL L\nframes 1\n"
    "up CTRL L\nwait 300\ntap ENTER\nframes 10\ntap ESC\nwait 300\ntap ENTER\n"
    "wait 300\ntap ENTER\nwait 3000\ntap ENTER\ntap ENTER\nwait 500\ntap LEFT\n"
    "tap ENTER\ntap ENTER\nwait 300\ntap ENTER\nframes 40\ntap ESC\nwait 3000\n"
    "tap ENTER\ntap ENTER\nwait 500\n";

// A random flight from a seed: random menu choices, then presses, holds and taps of every
// key the game reads, ended by Ctrl+Q. With `in_flight_only`, none of the keys that leave the
// flight (Esc, Ctrl for the dialogs and the quit, A for the score pause).
inline std::string random_flight(unsigned seed, int steps, bool in_flight_only = false) {
  static const char* const kKeys[] = {
      "SPACE", "0",          "1", "3",   "4",      "5",      "6",    "7",      "8",
      "9",     "A",          "B", "C",   "F",      "I",      "U",    "Q",      "W",
      "E",     "R",          "S", "T",   "J",      "Z",      "X",    "PERIOD", "COMMA",
      "SLASH", "APOSTROPHE", "P", "O",   "UP",     "DOWN",   "LEFT", "RIGHT",  "ENTER",
      "ESC",   "CTRL",       "L", "INS", "KPPLUS", "KPMINUS"};
  constexpr int kCount = sizeof kKeys / sizeof kKeys[0];
  std::mt19937 r(seed);
  std::string s = "wait 300\n";
  for (int row = 0; row < 2; ++row) {
    for (int i = static_cast<int>(r() % 6); i > 0; --i) s += "tap RIGHT\n";
    s += "tap ENTER\n";
  }
  s += "tap ENTER\n";  // a mission's briefing, when the type has one
  for (int i = 0; i < steps; ++i) {
    const std::string k = kKeys[r() % kCount];
    if (in_flight_only && (k == "ESC" || k == "CTRL" || k == "A")) continue;
    const unsigned w = r() % 2000;
    switch (r() % 3) {
      case 0:
        s += "tap " + k + "\n";
        break;
      case 1:
        s += "down " + k + "\nwait " + std::to_string(w) + "\nup " + k + "\n";
        break;
      default:  // a wait, not a count of frames: no frame runs while a dialog is open
        s += "wait " + std::to_string(125 * (1 + r() % 12)) + "\n";
    }
    s += "wait " + std::to_string(w) + "\n";
  }
  return s + "down CTRL Q\nwait 500\n";
}

}  // namespace vex::test
