// Demo recording and replay: key changes stamped with the frame count, fed back into the
// key-state table at the same frames.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vex/saves/demo_state.h"

namespace vex {

struct Game;

// "PRODUCE DEMO": joystick off, frame count 0, the area cleared, the random seed 0.
void start_recording(Game& g);
// "SHOW DEMO", before the demo is loaded: the area keeps what it holds.
void start_replay(Game& g);
// From the control mapping, before the keys are read.
void record_step(Game& g);
void replay_step(Game& g);
// From the shell's Esc key while recording: the ejection is stamped with the frame in which
// the shell saw it, so the replay ejects at the end of that same frame.
void record_eject(Game& g);
// The end event, then the demo-save dialog.
void stop_recording(Game& g);
void stop_replay(Game& g);

// The built-in demo flight in the area, as at program start.
void load_builtin_demo(Game& g);
// A demo file's bytes into the area; the rest of the area after a short file is zero.
void load_demo_bytes(DemoBuffer& b, const uint8_t* data, size_t size);

// The built-in demo flight (generated from assets/demo at build time).
extern const uint8_t builtin_demo[kDemoAreaBytes];

}  // namespace vex
