// A fresh game on a headless machine whose world view can be set up and shot as a PNG of the
// screen, for looking at the pictures in place (sprite_scenes, sprite_ladder).
#pragma once

#include <memory>
#include <string>

#include "tools/screen_png.h"
#include "vex/cockpit/panel.h"
#include "vex/game.h"
#include "vex/platform/display.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/machine.h"
#include "vex/render/compose.h"
#include "vex/render/fixmath.h"
#include "vex/shell/spine.h"

namespace vex {

struct Scene {
  std::unique_ptr<HeadlessMachine> machine;
  std::unique_ptr<Game> game;
  Scene() {
    MachineOptions o;
    o.headless = true;
    machine = std::make_unique<HeadlessMachine>(o);
    game = std::make_unique<Game>();
    game->m = machine.get();
    display_detect(*game);
    display_init(*game);
    new_game_setup(*game);
  }
  Game& g() { return *game; }
  GameState& s() { return game->s; }

  // What the altitude switch shows: the ground world low down, the fighters and clouds high up.
  void switch_by_altitude() {
    const bool high = s().aircraft.altitude >= 10000;
    for (int slot = 0; slot < kObjectSlots; ++slot) {
      WorldObject& o = s().world.objects[slot];
      const bool ground = (slot >= 8 && slot <= 11) || (slot >= 21 && slot <= 39);
      const bool fighter = slot >= 15 && slot <= 17;
      if (ground) o.state = high ? (o.state | kStateHidden) : (o.state & kHitPoints);
      if (fighter) o.state = high ? (o.state & kHitPoints) : (o.state | kStateHidden);
      if (slot < 8) o.shape = high ? 14 : (slot < 4 ? 7 : 8);
    }
  }

  // Draws the view and the panel as a frame of the game would, onto the machine's screen.
  void draw() {
    switch_by_altitude();
    build_view_matrix(g());
    render_view(g());
    update_panel(g());
    present_view(g());
  }

  bool shoot(const std::string& path, int sx, int sy) {
    draw();
    return write_screen_png(*machine, path, sx, sy);
  }
};

}  // namespace vex
