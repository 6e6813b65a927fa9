#include "vex/platform/machine/usb_keys.h"

namespace vex {

namespace {

struct Entry {
  uint8_t usage;
  uint8_t code;
  bool extended;
};

// USB usage -> set-1 make code, for every key of a 101/102/104-key PC keyboard.
constexpr Entry kEntries[] = {
    // Letters (usages 4..29).
    {4, 0x1E, false},
    {5, 0x30, false},
    {6, 0x2E, false},
    {7, 0x20, false},
    {8, 0x12, false},  // A B C D E
    {9, 0x21, false},
    {10, 0x22, false},
    {11, 0x23, false},
    {12, 0x17, false},
    {13, 0x24, false},  // F G H I J
    {14, 0x25, false},
    {15, 0x26, false},
    {16, 0x32, false},
    {17, 0x31, false},
    {18, 0x18, false},  // K L M N O
    {19, 0x19, false},
    {20, 0x10, false},
    {21, 0x13, false},
    {22, 0x1F, false},
    {23, 0x14, false},  // P Q R S T
    {24, 0x16, false},
    {25, 0x2F, false},
    {26, 0x11, false},
    {27, 0x2D, false},
    {28, 0x15, false},  // U V W X Y
    {29, 0x2C, false},  // Z
    // Digits 1..9, 0 (usages 30..39).
    {30, 0x02, false},
    {31, 0x03, false},
    {32, 0x04, false},
    {33, 0x05, false},
    {34, 0x06, false},
    {35, 0x07, false},
    {36, 0x08, false},
    {37, 0x09, false},
    {38, 0x0A, false},
    {39, 0x0B, false},
    // Return, Escape, Backspace, Tab, Space, - = [ ] \ (ISO #) ; ' ` , . / Caps Lock.
    {40, 0x1C, false},
    {41, 0x01, false},
    {42, 0x0E, false},
    {43, 0x0F, false},
    {44, 0x39, false},
    {45, 0x0C, false},
    {46, 0x0D, false},
    {47, 0x1A, false},
    {48, 0x1B, false},
    {49, 0x2B, false},
    {50, 0x2B, false},
    {51, 0x27, false},
    {52, 0x28, false},
    {53, 0x29, false},
    {54, 0x33, false},
    {55, 0x34, false},
    {56, 0x35, false},
    {57, 0x3A, false},
    // F1..F12.
    {58, 0x3B, false},
    {59, 0x3C, false},
    {60, 0x3D, false},
    {61, 0x3E, false},
    {62, 0x3F, false},
    {63, 0x40, false},
    {64, 0x41, false},
    {65, 0x42, false},
    {66, 0x43, false},
    {67, 0x44, false},
    {68, 0x57, false},
    {69, 0x58, false},
    // Print Screen (its make code without the fake shift), Scroll Lock. Pause has no make
    // and break of its own and is left out.
    {70, 0x37, true},
    {71, 0x46, false},
    // Insert, Home, Page Up, Delete, End, Page Down, Right, Left, Down, Up.
    {73, 0x52, true},
    {74, 0x47, true},
    {75, 0x49, true},
    {76, 0x53, true},
    {77, 0x4F, true},
    {78, 0x51, true},
    {79, 0x4D, true},
    {80, 0x4B, true},
    {81, 0x50, true},
    {82, 0x48, true},
    // Keypad: Num Lock, / * - + Enter, 1..9, 0, period.
    {83, 0x45, false},
    {84, 0x35, true},
    {85, 0x37, false},
    {86, 0x4A, false},
    {87, 0x4E, false},
    {88, 0x1C, true},
    {89, 0x4F, false},
    {90, 0x50, false},
    {91, 0x51, false},
    {92, 0x4B, false},
    {93, 0x4C, false},
    {94, 0x4D, false},
    {95, 0x47, false},
    {96, 0x48, false},
    {97, 0x49, false},
    {98, 0x52, false},
    {99, 0x53, false},
    // The extra key of ISO keyboards beside the left Shift, the menu key.
    {100, 0x56, false},
    {101, 0x5D, true},
    // Keys of Japanese and Brazilian keyboards.
    {135, 0x73, false},
    {136, 0x70, false},
    {137, 0x7D, false},
    {138, 0x79, false},
    {139, 0x7B, false},
    // Modifiers: left Ctrl, Shift, Alt, logo; right Ctrl, Shift, Alt, logo.
    {224, 0x1D, false},
    {225, 0x2A, false},
    {226, 0x38, false},
    {227, 0x5B, true},
    {228, 0x1D, true},
    {229, 0x36, false},
    {230, 0x38, true},
    {231, 0x5C, true},
};

struct Table {
  Set1Key keys[kUsbUsageCount] = {};
  constexpr Table() {
    for (const Entry& e : kEntries) keys[e.usage] = Set1Key{e.code, e.extended};
  }
};

constexpr Table kTable{};

}  // namespace

Set1Key usb_to_set1(int usage) {
  if (usage < 0 || usage >= kUsbUsageCount) return {};
  return kTable.keys[usage];
}

}  // namespace vex
