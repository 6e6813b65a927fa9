#include <gtest/gtest.h>

#include "vex/platform/machine/usb_keys.h"

namespace vex {
namespace {

TEST(UsbKeys, KeysByPositionGiveTheirSet1Codes) {
  struct Case {
    int usage;
    uint8_t code;
    bool extended;
  } cases[] = {
      {4, 0x1E, false},    // A
      {20, 0x10, false},   // Q (where A sits on a French keyboard, the game still sees Q's code)
      {29, 0x2C, false},   // Z
      {30, 0x02, false},   // 1
      {39, 0x0B, false},   // 0
      {40, 0x1C, false},   // Return
      {41, 0x01, false},   // Escape
      {44, 0x39, false},   // Space
      {52, 0x28, false},   // '
      {56, 0x35, false},   // /
      {58, 0x3B, false},   // F1
      {67, 0x44, false},   // F10
      {68, 0x57, false},   // F11
      {224, 0x1D, false},  // left Ctrl
      {226, 0x38, false},  // left Alt
      {225, 0x2A, false},  // left Shift
      {229, 0x36, false},  // right Shift
      // Extended keys, sent with the 0xE0 prefix.
      {228, 0x1D, true},  // right Ctrl
      {230, 0x38, true},  // right Alt
      {82, 0x48, true},   // Up
      {81, 0x50, true},   // Down
      {80, 0x4B, true},   // Left
      {79, 0x4D, true},   // Right
      {73, 0x52, true},   // Insert
      {76, 0x53, true},   // Delete
      {74, 0x47, true},   // Home
      {88, 0x1C, true},   // keypad Enter
      {84, 0x35, true},   // keypad /
      // Keypad keys are not extended: keypad 8 is the game's nose-down key.
      {96, 0x48, false},
      {98, 0x52, false},
      {86, 0x4A, false},
      {87, 0x4E, false},
      {100, 0x56, false},  // the ISO key beside the left Shift
  };
  for (const Case& c : cases) {
    const Set1Key k = usb_to_set1(c.usage);
    EXPECT_EQ(k.code, c.code) << c.usage;
    EXPECT_EQ(k.extended, c.extended) << c.usage;
  }
}

TEST(UsbKeys, LookupsOutsideTheTableGiveNoKey) {
  for (int usage : {-1, 0, 1, 3, 72 /* Pause */, 102, 200, 223, 232, 512, 1 << 20})
    EXPECT_EQ(usb_to_set1(usage).code, 0) << usage;
}

TEST(UsbKeys, EveryKeyHasAMakeCodeBelowTheBreakBit) {
  int keys = 0;
  for (int usage = 0; usage < kUsbUsageCount; ++usage) {
    const Set1Key k = usb_to_set1(usage);
    if (k.code == 0) continue;
    ++keys;
    EXPECT_LT(k.code, 0x80) << usage;
  }
  EXPECT_GE(keys, 104);  // a full PC keyboard
}

}  // namespace
}  // namespace vex
