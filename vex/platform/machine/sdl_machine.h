// The SDL2 backend: a window with sharp whole-number scaling and the 4:3 shape of a CRT,
// Alt+Enter fullscreen, F12 screenshots, the keyboard as set-1 scan codes, and the speaker
// synthesised as a square wave.
#pragma once

#include <memory>

#include "vex/platform/machine/machine.h"
#include "vex/platform/machine/script.h"

namespace vex {

struct Script;

// Opens the window and audio. Returns null (with a message on stderr) when no display can
// be opened.
std::unique_ptr<Machine> make_sdl_machine(const MachineOptions& opts, Script* script);

}  // namespace vex
