// The save and load dialogs of games in flight (Ctrl+S and Ctrl+L).
#pragma once

#include <cstdint>

#include "vex/saves/files_state.h"

namespace vex {

struct Game;

// Chooses a slot, edits its name and writes the state as that file, then the list file.
void save_game_dialog(Game& g);
// Chooses a slot and loads its file over the whole state; the main loop then goes on.
void load_game_dialog(Game& g);

}  // namespace vex
