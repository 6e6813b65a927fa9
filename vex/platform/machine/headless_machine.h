// The headless backend: no window, no sound device, a virtual clock.
//
// Time moves only when the program waits: a paced frame takes exactly its padding, each
// idle pass of a wait loop 1 ms (a settled loop's passes up to the next input at once). A run is therefore deterministic and as fast as the CPU
// allows. A run that goes past one hour of virtual time ends with status 3.
//
// With a sound capture, the speaker is synthesised on the virtual clock: every change lands on
// its exact sample, so a test can measure the tones and bursts from the file.
#pragma once

#include <memory>

#include "vex/platform/machine/machine.h"
#include "vex/platform/machine/script.h"

namespace vex {

class SpeakerSynth;

// Thrown instead of ending the process when a test asks for it.
struct MachineQuit {
  int status;
};

class HeadlessMachine : public Machine {
 public:
  explicit HeadlessMachine(const MachineOptions& opts, Script* script = nullptr);
  ~HeadlessMachine() override;

  uint64_t now_us() const override {
    note_game_read();
    return now_;
  }
  void wait_us(uint64_t us) override;
  void idle() override;
  [[noreturn]] void quit(int status) override;

  // Tests: quit() throws MachineQuit instead of ending the process.
  bool throw_on_quit = false;
  // Tests: let time pass without running the script (for driving keys directly).
  void advance(uint64_t us) { now_ += us; }

  // Starts synthesising the speaker into `wav` (open) from now on.
  void capture_sound(WavWriter* out) override;
  // Writes the samples up to the present time.
  void finish_sound() override;

 protected:
  void on_speaker_change(bool restart) override;

 private:
  void step(uint64_t us);
  // How many of the next `most` 1 ms steps can go by at once (at least one).
  uint64_t quiet_steps(uint64_t most) const;
  uint64_t now_ = 0;
  std::unique_ptr<SpeakerSynth> capture_;
  uint64_t captured_samples_ = 0;
};

constexpr uint64_t kHeadlessTimeLimitUs = 3600ull * 1000000ull;

}  // namespace vex
