// The PC speaker as a sound: channel 2's square wave, synthesised from time-stamped divisor
// and gate changes.
//
// The counter runs as channel 2 does in its square-wave mode: each half cycle counts the
// divisor that was programmed when it began, so a new divisor takes over at the next edge
// and the wave goes on from where it was (no reset, no jump). Turning the gate on reloads
// the counter and starts a cycle. Divisors written faster than the wave's edges (the noise
// bursts) thus give half cycles of random lengths: noise, as on the PC.
//
// Reprogramming the channel's mode (as the engine tone does) restarts the cycle, high half
// first, like gating it on.
//
// Every edge is placed at its exact time as a band-limited step (PolyBLEP), so high tones do
// not alias. When the speaker stops (gate off, or a tone above the output band) the wave
// holds its level and fades to nothing over a couple of milliseconds, and it fades in again
// when it starts, so gate changes do not click. A gentle high-pass lets silence settle at
// zero, and the output fades in and out over a few milliseconds when the device opens and
// closes. No SDL here: the audio device
// feeds render() from its callback.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vex {

class SpeakerSynth {
 public:
  static constexpr int kRate = 48000;          // output samples per second
  static constexpr double kPeak = 0.5;         // the square wave's level: half of full scale
  static constexpr double kHighPassHz = 4.0;   // low enough to keep the lowest tone square
  static constexpr double kFadeMs = 5.0;       // fade when the device opens or closes
  static constexpr double kGateRampMs = 2.0;   // fade when the speaker starts or stops
  static constexpr int kDefaultVolume = 50;    // --volume: 50 gives kPeak, 100 full scale
  static constexpr size_t kQueueSize = 16384;  // changes waiting to be played

  explicit SpeakerSynth(int rate = kRate, int volume = kDefaultVolume);

  // A change of the speaker at machine time `time_us` (changes come in time order); `restart`
  // when the channel's mode was written before the divisor.
  void push(uint64_t time_us, uint16_t divisor, bool gate, bool restart = false);
  // The next `n` samples, from the synthesiser's present time on; applies the changes due.
  void render(float* out, int n);

  // Machine time of the next sample (the device keeps it a little behind the clock).
  double time_us() const { return time_us_; }
  void set_time_us(double t) { time_us_ = t; }
  // A sound device's pacing: keeps the next sample's time following `target_us` (the clock
  // less the device's distance behind it). The first time, and after a gap beyond `resync_us`
  // (a stall), it jumps there; a smaller drift between the sound card's clock and the
  // machine's is pulled in gently, a fiftieth a call, so the pitch never jumps.
  void follow_clock(double target_us, double resync_us);

  // Fades from silence to full level, or from the present level to silence.
  void fade_in(double ms = kFadeMs);
  void fade_out(double ms = kFadeMs);
  bool faded_out() const { return gain_ == 0.0 && gain_target_ == 0.0; }

  size_t queued() const { return count_; }
  // Machine time of the earliest change the last render() applied, or -1 when none.
  double earliest_applied_us() const { return earliest_applied_us_; }
  int rate() const { return rate_; }

 private:
  struct Change {
    uint64_t time_us;
    uint16_t divisor;
    bool gate;
    bool restart;
  };

  void apply(const Change& c, double at);
  void advance(double from, double to);
  void step_to(double at, double level);
  double wave_level() const;
  uint32_t half_cycle() const;

  int rate_;
  double peak_;
  double us_per_sample_;
  double earliest_applied_us_ = -1.0;
  double time_us_ = 0.0;
  bool following_ = false;  // follow_clock() has set the time once

  // Channel 2 and the gate.
  uint16_t divisor_ = 0;
  bool gate_ = false;
  bool sounding_ = false;  // gate on and the tone within the output band
  bool high_ = true;       // which half of the cycle the wave is in
  double left_ = 0.0;      // timer counts left in this half cycle
  double counts_per_sample_;

  // The naive level and the step corrections of this sample and the next.
  double level_ = 0.0;
  double corr0_ = 0.0, corr1_ = 0.0;

  // The speaker's own fade in and out at gate changes.
  double env_ = 0.0, env_step_;

  // High-pass (one pole, one zero).
  double hp_r_;
  double hp_x1_ = 0.0, hp_y1_ = 0.0;

  // Fade.
  double gain_ = 1.0, gain_target_ = 1.0, gain_step_ = 0.0;

  std::array<Change, kQueueSize> queue_{};
  size_t head_ = 0, count_ = 0;
};

}  // namespace vex
