// State of the score and the greatest-aces table.
#pragma once

#include <cstdint>

namespace vex {

constexpr int kAceRows = 10;
constexpr int kAceNameLength = 8;

// A row of the table. Names and labels are glyph codes of the small font (letters 10..35 and
// the blank 43).
struct AceRow {
  uint8_t label[3];              // the row's place, "1  ".."9  ", "10 "; never changed
  uint8_t name[kAceNameLength];  // the pilot
  uint16_t points;
};

// The table as the program starts: VOSKA and TELMI by turns, 3 points each.
struct AceTable {
  AceRow rows[kAceRows] = {
      {{1, 43, 43}, {31, 24, 28, 20, 10, 43, 43, 43}, 3},
      {{2, 43, 43}, {29, 14, 21, 22, 18, 43, 43, 43}, 3},
      {{3, 43, 43}, {31, 24, 28, 20, 10, 43, 43, 43}, 3},
      {{4, 43, 43}, {29, 14, 21, 22, 18, 43, 43, 43}, 3},
      {{5, 43, 43}, {31, 24, 28, 20, 10, 43, 43, 43}, 3},
      {{6, 43, 43}, {29, 14, 21, 22, 18, 43, 43, 43}, 3},
      {{7, 43, 43}, {31, 24, 28, 20, 10, 43, 43, 43}, 3},
      {{8, 43, 43}, {29, 14, 21, 22, 18, 43, 43, 43}, 3},
      {{9, 43, 43}, {31, 24, 28, 20, 10, 43, 43, 43}, 3},
      {{1, 0, 43}, {29, 14, 21, 22, 18, 43, 43, 43}, 3},
  };
};

// Kept for the whole run (and in every saved game); no new game resets it.
struct ScoreState {
  uint16_t score = 0;        // recomputed whenever it is needed
  uint8_t score_timer = 0;   // frames the score stays in the message window
  uint8_t new_row_line = 0;  // screen line of the row a new entry went into, 0 for none
  uint8_t name_cursor = 0;   // byte column of the letter being edited, 34..41
  AceTable aces;
};

}  // namespace vex
