// Warning messages in the message window.
//
// The window is byte columns 61..74 of scanlines 132..137 (line 1) and 140..145 (line 2) on the
// right-hand panel display. Every message has a frame-count timer that the part of the game
// which detects the condition sets; once a frame the highest timer wins (ties go to the
// earlier message) and only the winner counts down, so a lower message waits whole until the
// higher one has run below it. The window is redrawn only when the winner changes.
#pragma once

#include <cstdint>

#include "vex/cockpit/messages_state.h"

namespace vex {

struct Game;

// The window's text of a message (0xFF breaks to line 2); "" for an id past the table.
const char* message_text(uint8_t id);

// Message timers of a new game: all 0, and no supplies on their way.
void messages_reset(Game& g);
// The FOFTRAK area is blocks 0..15 across and 0..31 down; outside it "FOFTRAK WEAK" is wanted
// for 2 frames, renewed every frame.
void check_area(Game& g);
// Once a frame from the panel update: picks the message to show and redraws the window when
// the choice changed; counts the score's time in the window.
void update_messages(Game& g);

// Line-break byte of a message: the text goes on at scanline 140, column 60.
constexpr uint8_t kMessageLineBreak = 0xFF;
// Draws a zero-terminated string on the screen in the Store mode (light glyphs on black
// cells), the first character at column col + 1.
void draw_message(Game& g, int y, int col, const char* text);
// Scanline and column that the window's lines are written at (the first glyph one column on).
constexpr int kMessageLine1 = 132;
constexpr int kMessageLine2 = 140;
constexpr int kMessageColumn = 60;
// Fourteen blanks: the whole width of a window line.
extern const char kBlankMessage[];

}  // namespace vex
