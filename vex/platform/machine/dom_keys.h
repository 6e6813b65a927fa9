// Keys by position in a browser: KeyboardEvent.code names ("KeyA", "ArrowUp", "Numpad8",
// ...) to USB usage codes, so the web page's keys go through the same table to set-1 scan
// codes (usb_keys.h) as the window's.
#pragma once

#include <string_view>

#include "vex/platform/machine/usb_keys.h"

namespace vex {

// The USB usage of a KeyboardEvent.code name; 0 for a name of no key the PC keyboard has.
int dom_code_to_usb(std::string_view code);
// The KeyboardEvent.code name of a USB usage; empty for none.
std::string_view usb_to_dom_code(int usage);
// The KeyboardEvent.code name of the key that sends this set-1 make code (the web page's
// tests press it); empty for none.
std::string_view set1_to_dom_code(uint8_t make_code, bool extended);

}  // namespace vex
