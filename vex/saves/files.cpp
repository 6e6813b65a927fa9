#include "vex/saves/files.h"

namespace vex {

void save_game_dialog(Game& /*g*/) {}
void load_game_dialog(Game& /*g*/) {}

}  // namespace vex
