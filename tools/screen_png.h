// Writes the screen of a machine as a PNG picture, each screen pixel sx by sy sheet pixels, in
// the colours the adapter shows at the moment.
#pragma once

#include <string>

#include "vex/platform/machine/machine.h"

namespace vex {

bool write_screen_png(const Machine& m, const std::string& path, int sx, int sy);

}  // namespace vex
