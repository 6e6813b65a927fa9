#include "tools/headless_flight.h"

#include <cstdio>
#include <string>

#include "vex/shell/spine.h"

namespace vex {

bool parse_flight(const char* name, const char* text, Script* out) {
  std::string error;
  if (script_parse(name, text, out, &error)) return true;
  std::fprintf(stderr, "%s: %s\n", name, error.c_str());
  return false;
}

std::unique_ptr<Game> fly(HeadlessMachine& m) {
  m.throw_on_quit = true;  // the end of the script ends the game here, screen intact
  auto game = std::make_unique<Game>();
  game->m = &m;
  try {
    game_main(*game);
  } catch (const MachineQuit&) {}
  return game;
}

}  // namespace vex
