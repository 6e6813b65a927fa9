// The key-state table that every other part reads, and the key indices by keycap.
//
// One byte per key index (0xFF down, 0 up). The key index is the set-1 scan code minus 1,
// except seven keypad keys that share the index of a main-block key.
#pragma once

#include <cstdint>

namespace vex {

constexpr int kKeyCount = 85;

struct KeyboardState {
  uint8_t key_state[kKeyCount] = {};
};

// True while the key (a key index) is down. Inline, as the control mapping reads some thirty
// keys a frame.
inline bool key_is_down(const KeyboardState& k, uint8_t key) { return k.key_state[key] != 0; }

// Kept beside the state block, not in it (a saved game does not carry it): what the handler
// saw between two looks at the table.
struct KeyLatches {
  // Ctrl+Q went down, however briefly: a tap that is down and up again between two looks
  // still quits.
  bool ctrl_q = false;
  // Esc as the keyboard last reported it, whatever the table was cleared to since: a held
  // key's repeats would set the table's byte again after it was cleared.
  bool esc_held = false;
};

// Key indices by keycap.
enum Key : uint8_t {
  kKeyEsc = 0,
  kKey1 = 1,
  kKey2,
  kKey3,
  kKey4,
  kKey5,
  kKey6,
  kKey7,
  kKey8,
  kKey9,
  kKey0,
  kKeyMinus = 11,
  kKeyEquals = 12,
  kKeyBackspace = 13,
  kKeyTab = 14,
  kKeyQ = 15,
  kKeyW,
  kKeyE,
  kKeyR,
  kKeyT,
  kKeyY,
  kKeyU,
  kKeyI,
  kKeyO,
  kKeyP,
  kKeyLeftBracket = 25,
  kKeyRightBracket = 26,
  kKeyEnter = 27,
  kKeyCtrl = 28,
  kKeyA = 29,
  kKeyS,
  kKeyD,
  kKeyF,
  kKeyG,
  kKeyH,
  kKeyJ,
  kKeyK,
  kKeyL,
  kKeySemicolon = 38,
  kKeyApostrophe = 39,
  kKeyBackquote = 40,
  kKeyLShift = 41,
  kKeyBackslash = 42,
  kKeyZ = 43,
  kKeyX,
  kKeyC,
  kKeyV,
  kKeyB,
  kKeyN,
  kKeyM,
  kKeyComma = 50,
  kKeyPeriod = 51,
  kKeySlash = 52,
  kKeyRShift = 53,
  kKeyKpStar = 54,
  kKeyAlt = 55,
  kKeySpace = 56,
  kKeyCapsLock = 57,
  kKeyF1 = 58,
  kKeyF2,
  kKeyF3,
  kKeyF4,
  kKeyF5,
  kKeyF6,
  kKeyF7,
  kKeyF8,
  kKeyF9,
  kKeyF10,
  // The keypad keys that share main-block indices.
  kKeyUp = kKeyApostrophe,
  kKeyDown = kKeySlash,
  kKeyLeft = kKeyZ,
  kKeyRight = kKeyX,
  kKeyKpMinus = kKeyO,
  kKeyKpPlus = kKeyP,
  kKeyIns = kKeySpace,
};

}  // namespace vex
