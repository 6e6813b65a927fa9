// Warning messages in the message window.
#pragma once

#include <cstdint>

#include "vex/cockpit/messages_state.h"

namespace vex {

struct Game;

void messages_reset(Game& g);
void check_area(Game& g);
void update_messages(Game& g);

// Line-break byte of a message: the text goes on at scanline 140, column 60.
constexpr uint8_t kMessageLineBreak = 0xFF;
// The blank message: 14 spaces.
inline constexpr char kBlankMessage[] = "              ";
// Draws a zero-terminated string on the screen in the Store mode (light glyphs on black
// cells), the first character at column col + 1.
void draw_message(Game& g, int y, int col, const char* text);

}  // namespace vex
