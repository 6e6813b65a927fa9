#include "vex/saves/slot_dialog.h"

#include "vex/cockpit/messages.h"
#include "vex/game.h"
#include "vex/platform/display.h"
#include "vex/platform/machine/machine.h"
#include "vex/render/draw2d.h"
#include "vex/render/font.h"

namespace vex {

namespace {

constexpr int kDigitColumn = 32;
constexpr int kNameColumn = 35;  // the first letter is drawn one column on, at 36
constexpr int kTextColumn = 25;
constexpr int kCursorLines = 6;
constexpr int kNoticeLine = 36;  // the box's last line, in place of the Esc hint
// Long enough to read a line of the box.
constexpr uint64_t kNoticeShownUs = 2'000'000;

void arrow(Game& g, int y, int col, uint8_t glyph) {
  draw_glyph(g, y, col, glyph, GlyphMode::Store);
}

// Shows or removes the inverted cursor; either way the arrow keys are released, so one press
// moves one step and a held key moves at the keyboard's repeat rate.
void toggle_cursor(Game& g, int line, int col) {
  screen_box_invert(g, line, col, 1, kCursorLines);
  uint8_t* keys = g.s.keyboard.key_state;
  keys[kKeyUp] = keys[kKeyDown] = keys[kKeyLeft] = keys[kKeyRight] = 0;
}

bool down(const Game& g, uint8_t key) { return g.s.keyboard.key_state[key] != 0; }

// blank -> A -> B ... Z -> blank, and back.
char next_letter(char c) { return c == ' ' ? 'A' : c == 'Z' ? ' ' : static_cast<char>(c + 1); }
// Both steps expect A-Z or a blank, which clean_slot_entry guarantees; any other character would
// just move to the neighbouring code.
char previous_letter(char c) { return c == ' ' ? 'Z' : c == 'A' ? ' ' : static_cast<char>(c - 1); }

// The cursor comes off before the cell is drawn and goes back on after it; otherwise the next
// toggle would invert a cell that is no longer inverted.
void redraw_cell(Game& g, int line, int col, char c) {
  toggle_cursor(g, line, col);
  draw_glyph(g, line, col, kGlyphBlock, GlyphMode::Store);
  draw_glyph(g, line, col, c == ' ' ? kGlyphBlock : char_to_glyph(static_cast<uint8_t>(c)),
             GlyphMode::Clear);
  toggle_cursor(g, line, col);
}

}  // namespace

int choose_slot(Game& g, const SlotNames& names, SlotPurpose purpose) {
  show_menu_picture(g);
  clear_text_panel(g);
  for (int k = 0; k < kSlots; ++k) {
    const int line = kFirstSlotLine + kSlotLineStep * k;
    draw_glyph(g, line, kDigitColumn, k + 1, GlyphMode::Clear);
    char text[kSlotEntryBytes];
    for (int i = 0; i < kSlotEntryBytes - 1; ++i) text[i] = names[k][i];
    text[kSlotEntryBytes - 1] = 0;
    draw_text(g, line, kNameColumn, text);
  }
  clear_message_box(g);
  draw_message(g, 20, kTextColumn, "USE     TO SELECT WHICH FILE ");
  draw_message(g, 28, kTextColumn,
               purpose == SlotPurpose::Saving ? "       TO SAVE UNDER        "
                                              : "          TO LOAD            ");
  draw_message(g, 36, kTextColumn, "PRESS ESC TO RETURN TO GAME ");
  arrow(g, 20, 30, kGlyphArrowDown);
  arrow(g, 20, 32, kGlyphArrowUp);

  // The cursor starts on the top slot at each call; the line saved by an earlier choice is not
  // used here.
  int line = kFirstSlotLine;
  toggle_cursor(g, line, kDigitColumn);
  for (;;) {
    if (down(g, kKeyEsc)) return -1;
    if (down(g, kKeyEnter)) {
      // The Enter that chose the slot is released here, or the name editor that follows
      // would take it as its own and accept the name before it could be edited.
      g.s.keyboard.key_state[kKeyEnter] = 0;
      g.s.saves.chooser_line = static_cast<uint16_t>(line);
      return (line - kFirstSlotLine) / kSlotLineStep;
    }
    if (down(g, kKeyUp)) {
      // The old line must be toggled before line changes, or its cursor would stay on the screen.
      // Up from 80 wraps to 112, and Down from 112 to 80.
      toggle_cursor(g, line, kDigitColumn);
      line = line == kFirstSlotLine ? kLastSlotLine : line - kSlotLineStep;
      toggle_cursor(g, line, kDigitColumn);
    } else if (down(g, kKeyDown)) {
      toggle_cursor(g, line, kDigitColumn);
      line = line == kLastSlotLine ? kFirstSlotLine : line + kSlotLineStep;
      toggle_cursor(g, line, kDigitColumn);
    }
    g.m->idle();
  }
}

bool edit_slot_name(Game& g, char* entry, NameCheck check) {
  clear_message_box(g);
  draw_message(g, 20, kTextColumn, "USE     TO EDIT A LETTER     ");
  draw_message(g, 28, kTextColumn, "USE     TO CHANGE LETTER     ");
  draw_message(g, 36, kTextColumn, "PRESS ESC TO RETURN TO GAME ");
  arrow(g, 20, 30, kGlyphArrowDown);
  arrow(g, 20, 32, kGlyphArrowUp);
  arrow(g, 28, 30, kGlyphArrowLeft);
  arrow(g, 28, 32, kGlyphArrowRight);

  SaveState& sv = g.s.saves;
  const int line = sv.chooser_line;
  uint16_t& col = sv.editor_column;
  col = kFirstLetterColumn;
  uint8_t* keys = g.s.keyboard.key_state;
  toggle_cursor(g, line, col);
  for (;;) {
    if (down(g, kKeyEsc)) return false;
    if (down(g, kKeyEnter)) {
      const char* refusal = check ? check(g, entry) : nullptr;
      if (!refusal) return true;
      keys[kKeyEnter] = 0;
      draw_message(g, kNoticeLine, kTextColumn, refusal);
    }
    char& letter = entry[col - kFirstLetterColumn];
    if (down(g, kKeyLeft)) {
      toggle_cursor(g, line, col);
      col = col == kFirstLetterColumn ? kLastLetterColumn : col - 1;
      toggle_cursor(g, line, col);
    } else if (down(g, kKeyRight)) {
      toggle_cursor(g, line, col);
      col = col == kLastLetterColumn ? kFirstLetterColumn : col + 1;
      toggle_cursor(g, line, col);
    } else if (down(g, kKeyUp)) {
      keys[kKeyUp] = 0;
      letter = next_letter(letter);
      redraw_cell(g, line, col, letter);
    } else if (down(g, kKeyDown)) {
      keys[kKeyDown] = 0;
      letter = previous_letter(letter);
      redraw_cell(g, line, col, letter);
    }
    g.m->idle();
  }
}

void show_dialog_notice(Game& g, const char* line) {
  draw_message(g, kNoticeLine, kTextColumn, line);
  g.m->wait_us(kNoticeShownUs);
}

void show_save_failed(Game& g) { show_dialog_notice(g, "        SAVE FAILED         "); }

}  // namespace vex
