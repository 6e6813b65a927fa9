// The slot chooser and the name editor, on the menu picture. Both read the key-state table
// directly and wait for keys through the machine.
#pragma once

#include "vex/saves/files_state.h"

namespace vex {

struct Game;

enum class SlotPurpose { Saving, Loading };

// Lists the five names and lets Up and Down pick one; Enter gives its slot 0..4, Esc -1.
int choose_slot(Game& g, const SlotNames& names, SlotPurpose purpose);
// Why the entry may not be saved under (a line of the dialog's box), or nullptr when it may.
using NameCheck = const char* (*)(Game& g, const char* entry);
// Edits the eight letters of the entry on the chosen line; true when Enter accepted it. An
// Enter on a name the check refuses shows the check's line in the box and editing goes on.
// Letters changed before an Esc stay changed in the table.
bool edit_slot_name(Game& g, char* entry, NameCheck check = nullptr);
// A save or a load that did not go through: a line of the box (28 characters) in place of
// the Esc hint, shown for two seconds before the dialog closes.
void show_dialog_notice(Game& g, const char* line);
void show_save_failed(Game& g);

}  // namespace vex
