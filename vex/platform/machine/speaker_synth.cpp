#include "vex/platform/machine/speaker_synth.h"

#include <algorithm>
#include <cmath>

#include "vex/platform/machine/machine.h"

namespace vex {

SpeakerSynth::SpeakerSynth(int rate, int volume)
    : rate_(rate),
      peak_(kPeak * std::clamp(volume, 0, 100) / kDefaultVolume),
      us_per_sample_(1e6 / rate),
      counts_per_sample_(static_cast<double>(kPitHz) / rate),
      env_step_(1.0 / (kGateRampMs * rate / 1000.0)),
      hp_r_(std::exp(-2.0 * 3.14159265358979323846 * kHighPassHz / rate)) {}

void SpeakerSynth::push(uint64_t time_us, uint16_t divisor, bool gate, bool restart) {
  if (count_ > 0) {
    Change& last = queue_[(head_ + count_ - 1) % kQueueSize];
    time_us = std::max(time_us, last.time_us);
    // A full queue keeps the latest state at least, so a tone never hangs on.
    if (count_ == kQueueSize) {
      last = {time_us, divisor, gate, restart || last.restart};
      return;
    }
  }
  queue_[(head_ + count_) % kQueueSize] = {time_us, divisor, gate, restart};
  ++count_;
}

// While the speaker is silent the wave holds its level and the envelope takes it to zero.
double SpeakerSynth::wave_level() const { return high_ ? peak_ : -peak_; }

// A step of the naive signal at `at` (0..1 of the way from this sample to the next), with
// the two-sample PolyBLEP residual that turns it into a band-limited step.
void SpeakerSynth::step_to(double at, double level) {
  const double h = level - level_;
  if (h == 0.0) return;
  const double d = std::clamp(at, 0.0, 1.0);
  corr0_ += 0.5 * (1.0 - d) * (1.0 - d) * h;
  corr1_ -= 0.5 * d * d * h;
  level_ = level;
}

// The length of the half cycle that starts now: the high half of an odd count is the longer.
uint32_t SpeakerSynth::half_cycle() const {
  const uint32_t d = divisor_ == 0 ? 65536u : divisor_;
  return high_ ? (d + 1) / 2 : d / 2;
}

void SpeakerSynth::apply(const Change& c, double at) {
  const bool was_on = gate_;
  const bool was_sounding = sounding_;
  divisor_ = c.divisor;
  gate_ = c.gate;
  // A tone above half the output rate cannot be shown (and no speaker cone follows it): silent.
  const uint64_t d = divisor_ == 0 ? 65536u : divisor_;
  sounding_ = gate_ && d * static_cast<uint64_t>(rate_) >= 2ull * kPitHz;
  if (gate_ && (!was_on || c.restart)) {
    // Gating channel 2 on (or writing its mode) reloads the counter: a cycle starts, high
    // half first.
    high_ = true;
    left_ = half_cycle();
  } else if (sounding_ && !was_sounding) {
    left_ = half_cycle();
  }
  // Otherwise the half cycle under way runs out with the count it began with.
  step_to(at, wave_level());
}

// Runs the counter from `from` to `to` (fractions of this sample period), stepping at each
// edge.
void SpeakerSynth::advance(double from, double to) {
  double t = from;
  for (;;) {
    const double t_edge = t + left_ / counts_per_sample_;
    if (t_edge > to) {
      left_ -= (to - t) * counts_per_sample_;
      return;
    }
    t = t_edge;
    high_ = !high_;
    left_ = half_cycle();
    step_to(t, wave_level());
  }
}

void SpeakerSynth::render(float* out, int n) {
  earliest_applied_us_ = -1.0;
  for (int i = 0; i < n; ++i) {
    const double before = level_;
    double t = 0.0;
    for (;;) {
      double at = 2.0;  // no change within this sample period
      if (count_ > 0)
        at =
            std::max(0.0, (static_cast<double>(queue_[head_].time_us) - time_us_) / us_per_sample_);
      const double seg_end = std::min(at, 1.0);
      if (sounding_) advance(t, seg_end);
      t = seg_end;
      if (at > 1.0) break;
      const Change c = queue_[head_];
      if (earliest_applied_us_ < 0) earliest_applied_us_ = static_cast<double>(c.time_us);
      head_ = (head_ + 1) % kQueueSize;
      --count_;
      apply(c, t);
    }
    env_ = sounding_ ? std::min(1.0, env_ + env_step_) : std::max(0.0, env_ - env_step_);
    const double x = (before + corr0_) * env_;
    corr0_ = corr1_;
    corr1_ = 0.0;
    time_us_ += us_per_sample_;

    const double y = x - hp_x1_ + hp_r_ * hp_y1_;
    hp_x1_ = x;
    hp_y1_ = y;

    if (gain_ != gain_target_) {
      gain_ = gain_ < gain_target_ ? std::min(gain_target_, gain_ + gain_step_)
                                   : std::max(gain_target_, gain_ - gain_step_);
    }
    out[i] = static_cast<float>(std::clamp(y * gain_, -1.0, 1.0));
  }
}

void SpeakerSynth::fade_in(double ms) {
  gain_ = 0.0;
  gain_target_ = 1.0;
  gain_step_ = ms > 0 ? 1.0 / (ms * rate_ / 1000.0) : 1.0;
}

void SpeakerSynth::fade_out(double ms) {
  gain_target_ = 0.0;
  gain_step_ = ms > 0 ? 1.0 / (ms * rate_ / 1000.0) : 1.0;
}

void SpeakerSynth::follow_clock(double target_us, double resync_us) {
  constexpr double kPull = 0.02;
  const double error = target_us - time_us_;
  if (!following_ || std::fabs(error) > resync_us) {
    time_us_ = target_us;
    following_ = true;
  } else {
    time_us_ += error * kPull;
  }
}

}  // namespace vex
