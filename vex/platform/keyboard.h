// Keyboard input: the handler that keeps the key-state table, and the reading of it.
//
// One byte per key index (0xFF down, 0 up). The key index is the set-1 scan code minus 1,
// except seven keypad keys that share the index of a main-block key.
#pragma once

#include <cstdint>

#include "vex/platform/keyboard_state.h"

namespace vex {

struct Game;

// Scan code 0..84 -> key index, or 100 where the code has no key.
extern const uint8_t scan_to_key[85];
constexpr uint8_t kNoKey = 100;

// The handler for one byte from the keyboard (what the interrupt handler does).
void keyboard_byte(Game& g, uint8_t byte);

// True while the key (a key index) is down.
bool key_down(const Game& g, uint8_t key);

// True once Ctrl+Q has gone down since the handler was installed (even if both keys are up
// again), or while both read as down.
bool ctrl_q_pressed(const Game& g);
// True while Esc is held on the keyboard (set by its make code, cleared by its break code).
bool esc_held(const Game& g);

void kbd_install(Game& g);
void kbd_remove(Game& g);

}  // namespace vex
