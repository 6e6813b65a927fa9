/*
 * Gives the dialogs a shared entry and exit; the exit clears key-table entries, so later readers
 * see those keys as up.
 */
#include "vex/saves/dialog_frame.h"

#include "vex/game.h"
#include "vex/platform/display.h"
#include "vex/sound/speaker.h"

namespace vex {

void open_dialog(Game& g) {
  speaker_off(g);
  set_menu_palette(g);
}

void release_dialog_keys(Game& g, bool saving) {
  uint8_t* keys = g.s.keyboard.key_state;
  keys[kKeyEsc] = 0;
  if (saving) keys[kKeyEnter] = 0;
  g.s.aircraft.panel_dirty = kDirtyAll;
}

}  // namespace vex
