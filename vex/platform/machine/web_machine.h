// The web page's backends (built with Emscripten only): the game in a browser tab.
//
// WebMachine is the page a player plays: real time, the screen drawn to the page's canvas,
// keys by KeyboardEvent.code onto the same set-1 codes as the window's, the gamepad on the
// game port, the speaker through Web Audio from the same synthesiser, files by DOS name in
// the browser's persistent storage. Every wait hands control back to the browser (Asyncify
// unwinds the game's blocking loop and resumes it later), so a settled menu sleeps.
//
// WebTestMachine is the page's test mode: the headless backend's virtual clock, so a run
// gives the same frames, traces and sound capture as the native headless one; the input
// script's keys arrive as real key events sent by the test (the script waits for each), or,
// with `direct_keys` (the frame-time benchmark), go straight to the game as natively.
// The page's glue (web/vex_lib.js, web/page.js) is the other half of both.
#pragma once

#include <memory>

#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/machine.h"
#include "vex/platform/machine/script.h"

namespace vex {

std::unique_ptr<Machine> make_web_machine(const MachineOptions& opts, Script* script);
std::unique_ptr<Machine> make_web_test_machine(const MachineOptions& opts, Script* script,
                                               bool direct_keys);

}  // namespace vex
