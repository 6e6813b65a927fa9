#include "vex/platform/keyboard.h"

#include "vex/game.h"
#include "vex/platform/machine/machine.h"

namespace vex {

// Scan code -> key index: code - 1, except seven keypad keys folded onto main-block keys
// (8/Up onto ', - onto O, 4/Left onto Z, 6/Right onto X, + onto P, 2/Down onto /,
// 0/Ins onto Space). Indices 71, 73, 74, 76, 77, 79 and 81 are never written.
const uint8_t scan_to_key[85] = {
    kNoKey, 0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
    21,     22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42,
    43,     44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64,
    65,     66, 67, 68, 69, 70, 39, 72, 23, 43, 75, 44, 24, 78, 52, 80, 56, 82, 83,
};

void keyboard_byte(Game& g, uint8_t byte) {
  const bool down = (byte & 0x80) == 0;
  const uint8_t code = byte & 0x7F;
  // Codes above 84 (among them the 0xE0 and 0xE1 prefixes) and code 0 store nothing.
  if (code > 84) return;
  const uint8_t index = scan_to_key[code];
  if (index == kNoKey) return;
  uint8_t* keys = g.s.keyboard.key_state;
  keys[index] = down ? 0xFF : 0;
  if (index == kKeyEsc) g.latches.esc_held = down;
  // The quit keys are looked at only between frames and in wait loops: a tap shorter than
  // that would be missed, so the chord is latched here, as it is made.
  if (down && keys[kKeyCtrl] && keys[kKeyQ]) g.latches.ctrl_q = true;
}

static void handler(void* ctx, uint8_t byte) { keyboard_byte(*static_cast<Game*>(ctx), byte); }

bool key_down(const Game& g, uint8_t key) { return key_is_down(g.s.keyboard, key); }

bool ctrl_q_pressed(const Game& g) {
  return g.latches.ctrl_q || (key_down(g, kKeyCtrl) && key_down(g, kKeyQ));
}

bool esc_held(const Game& g) { return g.latches.esc_held; }

void kbd_install(Game& g) {
  g.m->install_keyboard_handler(&handler, &g);
  g.latches = KeyLatches{};
  // The game's wait loops poll the key-state table in the state: the machine watches the
  // state to know when such a loop has settled and can sleep until the next key.
  g.m->watch_state(&g.s, sizeof g.s);
  // Keys released while the handler was away would read as held: clear the throttle keys
  // and the save and load keys.
  g.s.keyboard.key_state[kKeyP] = 0;
  g.s.keyboard.key_state[kKeyO] = 0;
  g.s.keyboard.key_state[kKeyS] = 0;
  g.s.keyboard.key_state[kKeyL] = 0;
}

void kbd_remove(Game& g) { g.m->remove_keyboard_handler(); }

}  // namespace vex
