// The slot chooser and the name editor, on the menu picture. Both read the key-state table
// directly and wait for keys through the machine.
#pragma once

#include "vex/saves/files_state.h"

namespace vex {

struct Game;

enum class SlotPurpose { Saving, Loading };

// Lists the five names and lets Up and Down pick one; Enter gives its slot 0..4, Esc -1.
int choose_slot(Game& g, const SlotNames& names, SlotPurpose purpose);
// Edits the eight letters of the entry on the chosen line; true when Enter accepted it.
// Letters changed before an Esc stay changed in the table.
bool edit_slot_name(Game& g, char* entry);

}  // namespace vex
