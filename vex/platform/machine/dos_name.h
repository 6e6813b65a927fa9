// The DOS file-name rule: which names the game may use for files in its directory, and the
// host file each one stands for. A name is 8.3 (up to eight characters, an optional dot and up
// to three more), of letters, digits and the marks DOS allows that are harmless on the host:
// no path separators, no drive colon, no wildcards, never "." or "..", never a DOS device
// name. Blanks at the end of either part are padding ("GAME    .DAT" is GAME.DAT); the host
// file has the upper-case name, as DOS would create it.
#pragma once

#include <string>

namespace vex {

// The host file name of a DOS name; false when the name is refused.
bool dos_host_name(const char* dos_name, std::string* host);

}  // namespace vex
