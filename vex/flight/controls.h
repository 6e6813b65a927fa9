// Control mapping: keys to controls, toggles and weapon requests.
//
// Runs every frame and on every pass of the menu loops. Held keys move a control by a step per
// frame; edge-triggered keys act once per press through a latch each (set when the action is
// taken, cleared on a frame the key is up); level keys act on every frame they are down.
#pragma once

#include <cstdint>

#include "vex/flight/controls_state.h"

namespace vex {

struct Game;

void map_controls(Game& g);
// Weapon modes, the message timers and sound request beside them, countermeasure stocks 9 and 9.
void reset_weapon_modes(Game& g);
// Clears the press-edge flags, weapon and countermeasure requests and their latches (and the
// sound mute), and sets the ground-site selector to 10 (no selection pending). Part of
// controls_reset.
void controls_clear_latches(Game& g);
// Every key up in the key-state table, then controls_clear_latches: at every new game.
void controls_reset(Game& g);
// Start values of a new game: ground-site selector 10.
void controls_start_values(Game& g);

}  // namespace vex
