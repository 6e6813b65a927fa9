// Saved games and their dialogs.
#pragma once

#include <cstdint>

#include "vex/saves/files_state.h"

namespace vex {

struct Game;

void save_game_dialog(Game& g);
void load_game_dialog(Game& g);

}  // namespace vex
