// The command line of the machine layer (the game itself reads none).
#pragma once

#include <string>

#include "vex/platform/machine/machine.h"

namespace vex {

enum class OptionsResult { Run, Exit0, Exit2 };

// Parses argv into opts. Prints the usage text (--help), the version (--version), or one
// line naming a bad option with the usage hint (exit status 2).
OptionsResult parse_options(int argc, char** argv, MachineOptions* opts);

const char* usage_text();

}  // namespace vex
