#include "vex/platform/machine/headless_machine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "vex/platform/machine/machine.h"
#include "vex/platform/machine/script.h"
#include "vex/platform/machine/speaker_synth.h"
#include "vex/platform/machine/wav_write.h"

namespace vex {

HeadlessMachine::HeadlessMachine(const MachineOptions& opts, Script* script) : Machine(opts) {
  script_ = script;
}

HeadlessMachine::~HeadlessMachine() = default;

void HeadlessMachine::capture_sound(WavWriter* out) {
  wav = out;
  capture_ = std::make_unique<SpeakerSynth>(SpeakerSynth::kRate, opts_.volume);
  captured_samples_ = static_cast<uint64_t>(now_) * SpeakerSynth::kRate / 1000000;
  capture_->set_time_us(static_cast<double>(captured_samples_) * 1e6 / SpeakerSynth::kRate);
  capture_->push(now_, speaker_divisor(), speaker_on());
}

void HeadlessMachine::finish_sound() {
  if (!capture_) return;
  // Every sample that has ended by the present time (a change now falls inside the next one,
  // at its exact place), counted in whole samples so that no rounding drifts.
  const uint64_t due = now_ * SpeakerSynth::kRate / 1000000;
  float buf[1024];
  while (captured_samples_ < due) {
    const int n = static_cast<int>(std::min<uint64_t>(1024, due - captured_samples_));
    capture_->render(buf, n);
    if (wav) wav->write(buf, static_cast<size_t>(n));
    captured_samples_ += static_cast<uint64_t>(n);
  }
}

void HeadlessMachine::on_speaker_change(bool restart) {
  if (!capture_) return;
  finish_sound();
  capture_->push(now_, speaker_divisor(), speaker_on(), restart);
}

void HeadlessMachine::stop_past_the_hour() {
  // The usual cause: a "frames" command on a screen that runs no flight frames (a menu, a
  // dialog, the debriefing), which waits for ever; the line says so.
  if (script_ && script_->waiting && script_->counting_frames &&
      script_->next < script_->commands.size()) {
    std::fprintf(stderr,
                 "vex: headless run passed one hour of virtual time while the script's "
                 "'frames' at line %d waited (only a flight counts frames: on a menu, in a "
                 "dialog or after the mission use 'wait'); stopping\n",
                 script_->commands[script_->next].line);
  } else if (!script_) {
    // A used-up script ends the run at once, so no script here means none was given.
    std::fprintf(stderr,
                 "vex: headless run passed one hour of virtual time with no --script to press "
                 "a key; stopping\n");
  } else {
    std::fprintf(stderr, "vex: headless run passed one hour of virtual time; stopping\n");
  }
  quit(3);
  std::abort();  // quit() ends the program or throws; the compiler cannot see that here
}

void HeadlessMachine::step(uint64_t us) {
  advance_clock(us);
  pump_input();
}

uint64_t HeadlessMachine::quiet_steps(uint64_t most) const {
  // Steps of 1 ms in which nothing would be delivered: up to the step that reaches the next
  // repeat or script command, or the one that passes the hour.
  uint64_t n = most;
  const uint64_t due = next_input_due();
  if (due != kNothingDue) n = std::min(n, due > now_ ? (due - now_ + 999) / 1000 : 1);
  if (now_ <= kHeadlessTimeLimitUs) n = std::min(n, (kHeadlessTimeLimitUs - now_) / 1000 + 1);
  return std::max<uint64_t>(n, 1);
}

void HeadlessMachine::wait_steps(uint64_t us) {
  // Steps in whole milliseconds from the start of the wait, so that script commands and key
  // repeats land on the same times as ever; the steps in which nothing is due go by at once.
  WaitScope scope(*this);
  pump_input();
  uint64_t steps = us / 1000;
  while (steps > 0) {
    const uint64_t n = quiet_steps(steps);
    step(n * 1000);
    steps -= n;
  }
  if (us % 1000) step(us % 1000);
}

// Commands and repeats due now are delivered before the pass's millisecond goes by. A loop
// that has settled gets its passes up to the next input at once.
void HeadlessMachine::idle() {
  look_point();
  if (!idle_settled()) {
    wait_us(1000);
    return;
  }
  const uint64_t n = quiet_steps(kNothingDue);
  WaitScope scope(*this);
  skip_waits(n - 1);
  pump_input();
  step(n * 1000);
}

void HeadlessMachine::quit(int status) {
  if (throw_on_quit) throw MachineQuit{status};
  Machine::quit(status);
}

}  // namespace vex
