/*
 * Moves a slot table between memory and its list file, cleaning the names after a successful read.
 */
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

bool write_list_file(Game& g, const char* file, const SlotNames& names) {
  static_assert(sizeof(SlotNames) == kListFileBytes);
  return g.m->write_file(file, reinterpret_cast<const uint8_t*>(names), kListFileBytes);
}

}  // namespace vex
