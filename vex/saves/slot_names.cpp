#include "vex/saves/slot_names.h"

#include <algorithm>
#include <cstring>

#include "vex/game.h"
#include "vex/platform/keyboard.h"
#include "vex/platform/machine/machine.h"

namespace vex {

namespace {

constexpr char kSuffix[] = ".DAT";  // with its zero: bytes 8..12 of an entry

bool name_byte(char c) { return (c >= 'A' && c <= 'Z') || c == ' '; }

}  // namespace

void clean_slot_entry(char* entry) {
  for (int i = 0; i < kSlotNameLetters; ++i)
    if (!name_byte(entry[i])) entry[i] = ' ';
  std::memcpy(entry + kSlotNameLetters, kSuffix, sizeof kSuffix);
}

void list_bytes_to_names(const uint8_t* data, size_t size, SlotNames& names) {
  std::memcpy(names, data, std::min(size, static_cast<size_t>(kListFileBytes)));
  for (char* entry : names) clean_slot_entry(entry);
}

bool slot_names_a_file(const char* entry) {
  for (int i = 0; i < kSlotNameLetters; ++i)
    if (entry[i] != ' ') return true;
  return false;
}

void read_list_file(Game& g, const char* file, SlotNames& names) {
  uint8_t bytes[kListFileBytes];
  kbd_remove(g);
  const long n = g.m->read_file(file, bytes, sizeof bytes);
  kbd_install(g);
  if (n >= 0) list_bytes_to_names(bytes, static_cast<size_t>(n), names);
}

bool write_list_file(Game& g, const char* file, const SlotNames& names) {
  static_assert(sizeof(SlotNames) == kListFileBytes);
  return g.m->write_file(file, reinterpret_cast<const uint8_t*>(names), kListFileBytes);
}

}  // namespace vex
