/*
 * Forces list file bytes into the fixed form of slot names and answers what a name stands for.
 */
#include "vex/saves/slot_names.h"

#include <algorithm>
#include <cstring>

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
  // The cap keeps a longer file inside the table; 20 bytes replace entry 0 and seven letters of
  // entry 1.
  std::memcpy(names, data, std::min(size, static_cast<size_t>(kListFileBytes)));
  for (char* entry : names) clean_slot_entry(entry);
}

bool slot_names_a_file(const char* entry) {
  for (int i = 0; i < kSlotNameLetters; ++i)
    if (entry[i] != ' ') return true;
  return false;
}

bool slot_names_a_list(const char* entry) {
  // Eight letters decide, since every cleaned entry has the same suffix.
  return std::memcmp(entry, "SAVELIST", kSlotNameLetters) == 0 ||
         std::memcmp(entry, "DEMOLIST", kSlotNameLetters) == 0;
}

}  // namespace vex
