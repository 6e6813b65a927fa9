// State of the save and load dialogs: the slot names of both lists and the chooser's cursor.
#pragma once

#include <cstdint>

namespace vex {

constexpr int kSlots = 5;
// A slot name entry is the DOS name as the file services take it: eight letters or blanks,
// ".DAT" and a zero byte.
constexpr int kSlotEntryBytes = 13;
constexpr int kSlotNameLetters = 8;
constexpr int kListFileBytes = kSlots * kSlotEntryBytes;  // "SAVELIST.DAT", "DEMOLIST.DAT"
constexpr int kGameFileBytes = 65535;

// Screen lines of the five slots in the chooser, and the columns of a name's letters.
constexpr uint16_t kFirstSlotLine = 80;
constexpr uint16_t kLastSlotLine = 112;
constexpr uint16_t kSlotLineStep = 8;
constexpr uint16_t kFirstLetterColumn = 36;
constexpr uint16_t kLastLetterColumn = 43;

using SlotNames = char[kSlots][kSlotEntryBytes];

struct SaveState {
  SlotNames save_names = {"GAME    .DAT", "GAME    .DAT", "GAME    .DAT", "GAME    .DAT",
                          "GAME    .DAT"};
  SlotNames demo_names = {"DEMO    .DAT", "DEMO    .DAT", "DEMO    .DAT", "DEMO    .DAT",
                          "DEMO    .DAT"};
  uint16_t chooser_line = kFirstSlotLine;       // line of the slot chosen last, 80..112
  uint16_t editor_column = kFirstLetterColumn;  // column of the letter being edited, 36..43
};

}  // namespace vex
