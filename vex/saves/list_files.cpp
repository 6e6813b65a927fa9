#include <cstring>

#include "vex/game.h"
#include "vex/platform/keyboard.h"
#include "vex/platform/machine/machine.h"
#include "vex/saves/slot_names.h"

namespace vex {

void read_list_file(Game& g, const char* file, SlotNames& names) {
  uint8_t bytes[kListFileBytes];
  kbd_remove(g);
  const long n = g.m->read_file(file, bytes, sizeof bytes);
  kbd_install(g);
  // A read of 0 bytes also passes and cleans the names already in memory; a negative result skips
  // that.
  if (n >= 0) list_bytes_to_names(bytes, static_cast<size_t>(n), names);
}

namespace {

constexpr char kReservedName[] = "RESERVED NAME  TRY ANOTHER  ";

// A name no file can be saved under: blanks only name no file, and the game directory's file
// rule takes no name with a blank inside. Said in the editor, where the player can still mend
// the name, instead of a failed save after the dialog has closed.
const char* name_shape_refusal(const char* entry) {
  if (!slot_names_a_file(entry)) return "A NAME NEEDS A LETTER       ";
  bool blank = false;
  for (int i = 0; i < kSlotNameLetters; ++i) {
    if (entry[i] == ' ') {
      blank = true;
    } else if (blank) {
      return "NO BLANK INSIDE A NAME      ";
    }
  }
  return nullptr;
}

// The size of the file the entry names, up to one byte more than a demo; -1 for none.
long existing_size(Game& g, const char* entry) {
  uint8_t bytes[kDemoAreaBytes + 1];
  kbd_remove(g);
  const long n = g.m->read_file(entry, bytes, sizeof bytes);
  kbd_install(g);
  return n;
}

// The slots start with one name, so a save under a name an earlier slot of the same list also
// shows would write over the file that slot holds (a save in slot 2 under "GAME" over the one
// made in slot 1). Refused once there is such a file to lose. The first slot showing a name
// keeps its file, so saving again and again in slot 1 under the name it came with still works.
// `size` is existing_size() of the entry.
const char* shared_name_refusal(const SlotNames& names, const char* entry, long size) {
  static constexpr const char* kHeldBy[kSlots - 1] = {
      "SLOT ONE HAS THAT NAME      ", "SLOT TWO HAS THAT NAME      ",
      "SLOT THREE HAS THAT NAME    ", "SLOT FOUR HAS THAT NAME     "};
  for (int i = 0; i < kSlots - 1 && names[i] != entry; ++i) {
    if (std::memcmp(names[i], entry, kSlotNameLetters) != 0) continue;
    // An empty file holds nothing to lose.
    return size > 0 ? kHeldBy[i] : nullptr;
  }
  return nullptr;
}

}  // namespace

const char* game_name_refusal(Game& g, const char* entry) {
  if (const char* shape = name_shape_refusal(entry)) return shape;
  if (slot_names_a_list(entry)) return kReservedName;
  // A game file is far longer than a demo; an empty file holds nothing to lose.
  const long n = existing_size(g, entry);
  if (n > 0 && n <= kDemoAreaBytes) return "A DEMO HAS THAT NAME        ";
  return shared_name_refusal(g.s.saves.save_names, entry, n);
}

const char* demo_name_refusal(Game& g, const char* entry) {
  if (const char* shape = name_shape_refusal(entry)) return shape;
  if (slot_names_a_list(entry)) return kReservedName;
  const long n = existing_size(g, entry);
  if (n > kDemoAreaBytes) return "A GAME HAS THAT NAME        ";
  return shared_name_refusal(g.s.saves.demo_names, entry, n);
}

bool write_list_file(Game& g, const char* file, const SlotNames& names) {
  static_assert(sizeof(SlotNames) == kListFileBytes);
  return g.m->write_file(file, reinterpret_cast<const uint8_t*>(names), kListFileBytes);
}

}  // namespace vex
