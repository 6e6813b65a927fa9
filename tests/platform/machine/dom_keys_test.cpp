// The web page's keys: KeyboardEvent.code names onto the same set-1 codes as the window's.
#include "vex/platform/machine/dom_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "vex/platform/machine/usb_keys.h"

namespace vex {
namespace {

TEST(DomKeys, BrowserKeyNamesGiveTheWindowsScanCodes) {
  struct Case {
    const char* code;
    uint8_t set1;
    // The arrow and edit keys share codes with the keypad: ArrowUp and Numpad8 are both 0x48,
    // Insert and Numpad0 both 0x52. Only this flag tells them apart, so the way back to a name
    // needs it too.
    bool extended;
  };
  const Case cases[] = {
      {"KeyA", 0x1E, false},
      {"KeyZ", 0x2C, false},
      {"Digit1", 0x02, false},
      {"Digit0", 0x0B, false},
      {"Space", 0x39, false},
      {"Enter", 0x1C, false},
      {"Escape", 0x01, false},
      {"Slash", 0x35, false},
      {"Quote", 0x28, false},
      {"Comma", 0x33, false},
      {"Period", 0x34, false},
      {"F1", 0x3B, false},
      {"F10", 0x44, false},
      {"ControlLeft", 0x1D, false},
      {"AltLeft", 0x38, false},
      {"ShiftLeft", 0x2A, false},
      {"ShiftRight", 0x36, false},
      {"ArrowUp", 0x48, true},
      {"ArrowDown", 0x50, true},
      {"ArrowLeft", 0x4B, true},
      {"ArrowRight", 0x4D, true},
      {"Numpad8", 0x48, false},
      {"Numpad0", 0x52, false},
      {"NumpadAdd", 0x4E, false},
      {"NumpadSubtract", 0x4A, false},
      {"Insert", 0x52, true},
  };
  for (const Case& c : cases) {
    // The name becomes a USB usage first and then a set-1 code, so a failure here can come from
    // either step.
    const Set1Key k = usb_to_set1(dom_code_to_usb(c.code));
    EXPECT_EQ(k.code, c.set1) << c.code;
    EXPECT_EQ(k.extended, c.extended) << c.code;
    // The tests press the key the script names by this name.
    EXPECT_EQ(set1_to_dom_code(c.set1, c.extended), c.code) << c.code;
  }
}

// A name has to match whole and in its exact case: "KeyA" is a key, "KeyAA" and "keya" are not.
// Code 0 means no key.
TEST(DomKeys, NamesOfNoPcKeyGiveNoKey) {
  for (const char* code : {"", "KeyAA", "keya", "MediaPlayPause", "Fn", "F24"})
    EXPECT_EQ(usb_to_set1(dom_code_to_usb(code)).code, 0) << code;
  EXPECT_TRUE(set1_to_dom_code(0x7F, true).empty());
}

// Usages without a name are skipped. Two usages sharing one name would fail here, since the name
// can lead back to only one.
TEST(DomKeys, EveryNameMapsBackToItsUsage) {
  for (int usage = 0; usage < kUsbUsageCount; ++usage) {
    const std::string_view code = usb_to_dom_code(usage);
    if (!code.empty()) EXPECT_EQ(dom_code_to_usb(code), usage) << code;
  }
}

}  // namespace
}  // namespace vex
