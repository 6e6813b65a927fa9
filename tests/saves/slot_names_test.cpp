#include "vex/saves/slot_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vex {
namespace {

std::string entry_text(const char* e) { return std::string(e, kSlotEntryBytes); }

TEST(SlotNames, OnlyLettersAndBlanksMakeANameAndTheSuffixIsAlwaysDat) {
  struct Case {
    const char* raw;  // 13 bytes as read from a list file
    const char* want;
  } cases[] = {
      {"ALPHA   .DAT", "ALPHA   .DAT"},
      {"../ETC/P.DAT", "   ETC P.DAT"},     // no way out of the game directory
      {"a\x1b[2Jb  .DAT", "    J   .DAT"},  // lower case and control bytes
      {"ALPHA   .EXE", "ALPHA   .DAT"},     // another extension
      {"ALPHAXYZ.DAT", "ALPHAXYZ.DAT"},
  };
  for (const Case& c : cases) {
    char e[kSlotEntryBytes];
    std::memcpy(e, c.raw, kSlotEntryBytes);
    clean_slot_entry(e);
    EXPECT_EQ(entry_text(e), std::string(c.want, kSlotEntryBytes)) << c.raw;
  }
  // No zero after ".DAT": the zero is put back.
  char e[kSlotEntryBytes];
  std::memset(e, 'B', sizeof e);
  clean_slot_entry(e);
  EXPECT_EQ(entry_text(e), std::string("BBBBBBBB.DAT", kSlotEntryBytes));
}

TEST(SlotNames, AListFileFillsTheTableFromItsStartAndEveryEntryIsCleaned) {
  SlotNames names = {"ONE     .DAT", "TWO     .DAT", "THREE   .DAT", "FOUR    .DAT",
                     "FIVE    .DAT"};
  // Sixteen bytes: the first entry whole, three bytes of the second.
  const char bytes[] = "NEW/\x01   .DAT\0XY\n";
  list_bytes_to_names(reinterpret_cast<const uint8_t*>(bytes), 16, names);
  EXPECT_EQ(entry_text(names[0]), std::string("NEW     .DAT", kSlotEntryBytes));
  EXPECT_EQ(entry_text(names[1]), std::string("XY      .DAT", kSlotEntryBytes));
  EXPECT_EQ(entry_text(names[4]), std::string("FIVE    .DAT", kSlotEntryBytes));
}

// Any letter among the eight makes a name; eight blanks name no file, whatever follows them.
TEST(SlotNames, ABlankNameNamesNoFile) {
  EXPECT_FALSE(slot_names_a_file("        .DAT"));
  EXPECT_FALSE(slot_names_a_file("        XXXX"));
  for (int i = 0; i < kSlotNameLetters; ++i) {
    char e[kSlotEntryBytes] = "        .DAT";
    e[i] = 'Q';
    EXPECT_TRUE(slot_names_a_file(e)) << i;
  }
}

}  // namespace
}  // namespace vex
