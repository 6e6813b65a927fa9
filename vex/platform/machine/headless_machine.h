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

constexpr uint64_t kHeadlessTimeLimitUs = 3600ull * 1000000ull;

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
  void wait_us(uint64_t us) override { wait_for(us); }
  void wait_until_us(uint64_t deadline_us) override {
    note_game_read();  // the clock is read, as through now_us()
    if (deadline_us > now_) wait_for(deadline_us - now_);
  }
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
  // A wait shorter than a step (a pass of a noise burst) in which nothing can be delivered is
  // only the clock moving on: the pumps at its start and end would find nothing to do.
  void wait_for(uint64_t us) {
    if (us < 1000 && input_quiet_through(now_ + us)) {
      if (us != 0) advance_clock(us);
      return;
    }
    wait_steps(us);
  }
  void wait_steps(uint64_t us);
  // The clock moves on by `us`; a run past the hour ends.
  void advance_clock(uint64_t us) {
    now_ += us;
    if (now_ > kHeadlessTimeLimitUs) stop_past_the_hour();
  }
  [[noreturn]] void stop_past_the_hour();
  void step(uint64_t us);
  // How many of the next `most` 1 ms steps can go by at once (at least one).
  uint64_t quiet_steps(uint64_t most) const;
  uint64_t now_ = 0;
  std::unique_ptr<SpeakerSynth> capture_;
  uint64_t captured_samples_ = 0;
};

}  // namespace vex
