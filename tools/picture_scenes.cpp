// Draws the full-screen pictures as the game shows them in use, with the game's own code on a
// headless machine, and writes them as PNG pictures of the screen: the menu with its title
// message and both highlights, a mission briefing, a debriefing and the cockpit in flight.
//
// Usage: picture_scenes OUTDIR [X,Y]   (sheet pixels per screen pixel, default 2,2)
#include <cstdio>
#include <memory>
#include <string>

#include "tools/screen_png.h"
#include "vex/cockpit/panel.h"
#include "vex/flight/aircraft.h"
#include "vex/game.h"
#include "vex/platform/display.h"
#include "vex/platform/keyboard.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/script.h"
#include "vex/render/compose.h"
#include "vex/shell/ground_checks.h"
#include "vex/shell/menu.h"
#include "vex/shell/spine.h"

namespace vex {
namespace {

int g_sx = 2, g_sy = 2;

// A game on a headless machine, set up as at program start, its keys from an input script.
struct Screen {
  Script script;
  std::unique_ptr<HeadlessMachine> machine;
  std::unique_ptr<Game> game;

  explicit Screen(const std::string& keys) {
    std::string error;
    if (!script_parse("picture_scenes", keys, &script, &error))
      std::fprintf(stderr, "picture_scenes: %s\n", error.c_str());
    MachineOptions o;
    o.headless = true;
    machine = std::make_unique<HeadlessMachine>(o, &script);
    game = std::make_unique<Game>();
    game->m = machine.get();
    kbd_install(*game);
    display_detect(*game);
    display_init(*game);
  }
  Game& g() { return *game; }
  bool shoot(const std::string& path) { return write_screen_png(*machine, path, g_sx, g_sy); }
};

}  // namespace
}  // namespace vex

int main(int argc, char** argv) {
  using namespace vex;
  if (argc < 2) {
    std::fprintf(stderr, "usage: picture_scenes OUTDIR [X,Y]\n");
    return 2;
  }
  if (argc > 2) std::sscanf(argv[2], "%d,%d", &g_sx, &g_sy);
  if (g_sx < 1 || g_sy < 1 || g_sx > 10 || g_sy > 10) return 2;
  const std::string dir = argv[1];
  bool ok = true;
  {
    // The menu after Enter on "COMBAT" and on "COMMANDER": both highlights stay.
    Screen sc("wait 10\ntap ENTER\ntap ENTER\nwait 1000\n");
    run_menu(sc.g());
    ok &= sc.shoot(dir + "/menu_in_use.png");
  }
  {
    // The mission list stepped down to the fifth mission, its briefing in the title box.
    Screen sc("wait 600\ntap DOWN\ntap DOWN\ntap DOWN\ntap DOWN\ntap ENTER\nwait 1000\n");
    run_mission_list(sc.g());
    ok &= sc.shoot(dir + "/mission_briefing.png");
  }
  {
    // The debriefing after a touch-down with a wing low, away from the home site.
    Screen sc("wait 1000\n");
    new_game_setup(sc.g());
    GameState& s = sc.g().s;
    s.aircraft.pos_x = 0x50000;
    s.aircraft.pos_z = 0x60000;
    s.shell.crash_reason = kCrashBankTooSteep;
    s.mission_end.kills_aircraft = 2;
    s.mission_end.kills_sam_sites = 1;
    s.mission_end.kills_tanks = 3;
    show_debriefing(sc.g());
    ok &= sc.shoot(dir + "/debriefing.png");
  }
  {
    // In flight: climbing out north of the home site in a gentle left bank, undercarriage up,
    // a few frames flown so that the instruments have settled.
    Screen sc("wait 1000\n");
    new_game_setup(sc.g());
    GameState& s = sc.g().s;
    OwnAircraft& a = s.aircraft;
    a.altitude = 64 + 600;
    a.speed = 150 << 8;
    a.throttle = 220;
    a.fuel = 200;
    a.gear_up = 1;
    a.pitch = -12;
    a.roll = 0x0A00;
    a.heading = 0x0400;
    s.flight.on_ground = 0;
    for (int i = 0; i < 3; ++i) {
      step_flight(sc.g());
      render_view(sc.g());
      update_panel(sc.g());
      present_view(sc.g());
    }
    ok &= sc.shoot(dir + "/cockpit_in_flight.png");
  }
  return ok ? 0 : 1;
}
