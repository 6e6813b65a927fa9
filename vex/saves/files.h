// Saved games and their dialogs.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

struct SaveState {};

void save_game_dialog(Game& g);
void load_game_dialog(Game& g);

}  // namespace vex
