// Key 1 in a test: one press and release through the control mapping.
#pragma once

#include "vex/cockpit/panel.h"
#include "vex/shell/game.h"

namespace vex {

inline void press_1(Game& g) {
  // Until the control mapping reads key 1: what its press does.
  OwnAircraft& a = g.s.aircraft;
  if (!a.stores_page) save_left_display(g);
  a.stores_page ^= 1;
  a.panel_dirty |= kDirtyPage;
}

}  // namespace vex
