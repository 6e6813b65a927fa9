// The whole game flown on a headless machine from an input script, for the tools that make
// the pictures of docs/ from real screens.
#pragma once

#include <memory>

#include "vex/game.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/script.h"

namespace vex {

// Parses `text`, the built-in script of the tool `name`; false with the error printed.
bool parse_flight(const char* name, const char* text, Script* out);

// Runs the game on `m` (built with the parsed script) until the script quits it; the game
// comes back with its state and the machine's screen as they were at that moment.
std::unique_ptr<Game> fly(HeadlessMachine& m);

}  // namespace vex
