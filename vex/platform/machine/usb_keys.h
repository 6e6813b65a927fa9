// Keys by position: USB HID usage codes (what SDL calls scancodes) to IBM set-1 make codes.
//
// A key is found by where it sits on the keyboard, whatever the layout, so the game's keys
// stay in their places on a French or German keyboard as on a US one.
#pragma once

#include <cstdint>

namespace vex {

struct Set1Key {
  uint8_t code = 0;       // make code (break = code | 0x80); 0: no key
  bool extended = false;  // sent with the 0xE0 prefix
};

// The set-1 key at a USB usage code; code 0 when the usage has no key of its own (out of
// range, reserved, or a key the PC keyboard does not have).
Set1Key usb_to_set1(int usage);

// Usage codes the machine layer keeps for itself.
constexpr int kUsbReturn = 40;
constexpr int kUsbF11 = 68;
constexpr int kUsbF12 = 69;
constexpr int kUsbKpEnter = 88;
constexpr int kUsbUsageCount = 232;  // usages 0..231 have table entries

}  // namespace vex
