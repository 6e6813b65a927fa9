#include "vex/saves/files.h"

#include "vex/game.h"
#include "vex/platform/display.h"
#include "vex/platform/keyboard.h"
#include "vex/platform/machine/machine.h"
#include "vex/saves/dialog_frame.h"
#include "vex/saves/game_file.h"
#include "vex/saves/slot_dialog.h"
#include "vex/saves/slot_names.h"

namespace vex {

namespace {

// Back to the flight: Ctrl released, the cockpit shown again and every instrument redrawn.
void return_to_flight(Game& g) {
  g.s.keyboard.key_state[kKeyCtrl] = 0;
  set_flight_palette(g);
  show_cockpit_picture(g);
  g.s.aircraft.panel_dirty = kDirtyAll;
}

// Writes the game file and then the list file; the list is rewritten only when the game file
// is in place. Both are written whole under a temporary name first, so a failed write leaves
// the old file as it was.
// True when both are in place.
bool write_game(Game& g, const char* entry) {
  uint8_t image[kGameFileBytes];
  game_file_bytes(g.s, image);
  kbd_remove(g);
  const bool saved = g.m->write_file(entry, image, sizeof image) &&
                     write_list_file(g, kSaveListFile, g.s.saves.save_names);
  kbd_install(g);
  return saved;
}

}  // namespace

void save_game_dialog(Game& g) {
  open_dialog(g);
  SaveState& sv = g.s.saves;
  read_list_file(g, kSaveListFile, sv.save_names);
  const int slot = choose_slot(g, sv.save_names, SlotPurpose::Saving);
  if (slot >= 0 && edit_slot_name(g, sv.save_names[slot], game_name_refusal) &&
      slot_names_a_file(sv.save_names[slot]) && !write_game(g, sv.save_names[slot])) {
    show_save_failed(g);
  }
  release_dialog_keys(g, true);
  return_to_flight(g);
}

void load_game_dialog(Game& g) {
  open_dialog(g);
  SaveState& sv = g.s.saves;
  read_list_file(g, kSaveListFile, sv.save_names);
  const int slot = choose_slot(g, sv.save_names, SlotPurpose::Loading);
  if (slot >= 0) {
    uint8_t image[kGameFileBytes + 1];  // one byte more tells a longer file
    // The entry is copied: the load replaces the table it lies in.
    char entry[kSlotEntryBytes];
    for (int i = 0; i < kSlotEntryBytes; ++i) entry[i] = sv.save_names[slot][i];
    kbd_remove(g);
    const long n = g.m->read_file(entry, image, sizeof image);
    const bool loaded = n > 0 && load_game_bytes(g.s, image, static_cast<size_t>(n));
    kbd_install(g);
    // The flight goes on unchanged either way; the box says why, or the player would take
    // the closed dialog for a game loaded.
    if (n < 0) {
      show_dialog_notice(g, "    NO FILE OF THAT NAME    ");
    } else if (!loaded) {
      show_dialog_notice(g, " NOT A GAME OF THIS VERSION ");
    }
  }
  release_dialog_keys(g, false);
  return_to_flight(g);
}

}  // namespace vex
