// Warning messages in the message window.
#pragma once

#include <cstdint>

namespace vex {

struct Game;

struct MessageState {
  // Message timers in frames (0 = not wanted), set by the parts that detect the condition.
  uint8_t too_slow_timer = 0;  // "TOO SLOW": 10 while stalled
  uint8_t too_fast_timer = 0;  // "TOO FAST": 10 while too fast
  // "FOFTRAK WEAK": 2 while the aircraft is outside the FOFTRAK area, else 0. The landing
  // check reads it as boggy ground.
  uint8_t outside_area = 0;
};

void messages_reset(Game& g);
void check_area(Game& g);
void update_messages(Game& g);

// Line-break byte of a message: the text goes on at scanline 140, column 60.
constexpr uint8_t kMessageLineBreak = 0xFF;
// Draws a zero-terminated string on the screen in the Store mode (light glyphs on black
// cells), the first character at column col + 1.
void draw_message(Game& g, int y, int col, const char* text);

}  // namespace vex
