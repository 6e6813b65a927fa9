// What every save, load and demo dialog does on its way in and out.
#pragma once

namespace vex {

struct Game;

// Speaker off and the menu palette.
void open_dialog(Game& g);
// Esc released, so it is not taken for an ejection, and the panel redrawn; a save dialog
// also releases the Enter that accepted the name.
void release_dialog_keys(Game& g, bool saving);

}  // namespace vex
