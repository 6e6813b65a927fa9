/*
 * Makes no machine: prints a pointer to --headless on stderr and always returns null.
 */
#include "vex/platform/sdl_machine.h"

#include <cstdio>

namespace vex {

std::unique_ptr<Machine> make_sdl_machine(const MachineOptions& /*opts*/, Script* /*script*/) {
  std::fprintf(stderr, "vex: the window backend is not built yet; use --headless\n");
  return nullptr;
}

}  // namespace vex
