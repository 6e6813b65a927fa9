#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "vex/platform/machine/machine.h"
#include "vex/platform/machine/speaker_synth.h"

namespace vex {
namespace {

constexpr int kRate = SpeakerSynth::kRate;

std::vector<float> render(SpeakerSynth& s, double seconds) {
  std::vector<float> out(static_cast<size_t>(seconds * kRate));
  // In blocks, as a device asks for them.
  for (size_t i = 0; i < out.size(); i += 512)
    s.render(out.data() + i, static_cast<int>(std::min<size_t>(512, out.size() - i)));
  return out;
}

int zero_crossings(const std::vector<float>& v, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (v[i - 1] < 0) != (v[i] < 0);
  return n;
}

double peak(const std::vector<float>& v, size_t from, size_t to) {
  double p = 0;
  for (size_t i = from; i < to; ++i) p = std::max(p, std::fabs(double(v[i])));
  return p;
}

double max_jump(const std::vector<float>& v, size_t from, size_t to) {
  double j = 0;
  for (size_t i = from + 1; i < to; ++i) j = std::max(j, std::fabs(double(v[i]) - v[i - 1]));
  return j;
}

double rms(const std::vector<float>& v, size_t from, size_t to) {
  double s = 0;
  for (size_t i = from; i < to; ++i) s += double(v[i]) * v[i];
  return std::sqrt(s / double(to - from));
}

TEST(SpeakerSynth, ToneHasTheTimersFrequencyAndAboutHalfScale) {
  for (uint16_t divisor : {11932, 2712, 1193, 596, 149}) {  // 100, 440, 1000, 2002, 8008 Hz
    SpeakerSynth s;
    s.push(0, divisor, true);
    const std::vector<float> v = render(s, 1.1);
    const double hz = double(kPitHz) / divisor;
    // One second, after the first 100 ms: two zero crossings per cycle.
    const int crossings = zero_crossings(v, kRate / 10, kRate / 10 + kRate);
    EXPECT_NEAR(crossings / 2.0, hz, 1.5) << divisor;
    const double p = peak(v, kRate / 10, v.size());
    EXPECT_GT(p, 0.45) << divisor;
    EXPECT_LT(p, 0.56) << divisor;
    // No DC: the mean over whole cycles is zero.
    double mean = 0;
    for (size_t i = kRate / 10; i < v.size(); ++i) mean += v[i];
    EXPECT_NEAR(mean / double(v.size() - kRate / 10), 0.0, 0.01) << divisor;
  }
}

TEST(SpeakerSynth, EdgesAreBandLimitedSteps) {
  // A naive square wave jumps the full 2 x peak from one sample to the next at almost every
  // edge; band-limited steps spread it over two samples wherever the edge falls between them.
  SpeakerSynth s;
  s.push(0, 2712, true);  // 440 Hz: its edges fall anywhere between samples
  const std::vector<float> v = render(s, 0.5);
  int full_jumps = 0, edges = 0;
  for (size_t i = 1; i < v.size(); ++i) {
    const double j = std::fabs(double(v[i]) - v[i - 1]);
    if (j > 0.3) ++edges;
    if (j > 0.95) ++full_jumps;
  }
  EXPECT_GT(edges, 400);
  EXPECT_LT(full_jumps, edges / 10);
}

TEST(SpeakerSynth, TheLowestToneStaysWithinBounds) {
  SpeakerSynth s;
  s.push(0, 0, true);  // divisor 0 counts 65,536: about 18 Hz
  const std::vector<float> v = render(s, 2.0);
  EXPECT_NEAR(zero_crossings(v, kRate / 2, kRate / 2 + kRate) / 2.0, 18.2, 1.5);
  EXPECT_LT(peak(v, 0, v.size()), 0.75);
}

TEST(SpeakerSynth, GateChangesDoNotClickAndSilenceSettlesAtZero) {
  SpeakerSynth s;
  s.push(0, 2712, true);
  s.push(300123, 2712, false);  // off in the middle of a half cycle
  s.push(600457, 2712, true);
  s.push(800789, 2712, false);
  const std::vector<float> v = render(s, 1.5);
  const double steady = max_jump(v, 1000, 14000);  // the tone's own edges
  EXPECT_LE(max_jump(v, 0, v.size()), steady * 1.001);
  // Stopping fades: no step at the gate-offs, and none at the start after a gate-on.
  EXPECT_LT(max_jump(v, 14406, 14406 + 480), steady * 0.1);
  EXPECT_LT(max_jump(v, 38438, 38438 + 480), steady * 0.1);
  EXPECT_LT(max_jump(v, 28822, 28822 + 50), steady * 0.1);
  // After each gate-off the output falls to silence and stays there, without a DC offset.
  EXPECT_LT(peak(v, size_t(0.45 * kRate), size_t(0.60 * kRate)), 0.01);
  EXPECT_LT(peak(v, size_t(1.10 * kRate), v.size()), 0.001);
  EXPECT_LT(peak(v, 0, v.size()), 0.56);
}

TEST(SpeakerSynth, DivisorChangesKeepThePhase) {
  // Writing the same divisor again and again changes nothing at all.
  SpeakerSynth plain, rewritten;
  plain.push(0, 1500, true);
  rewritten.push(0, 1500, true);
  for (uint64_t t = 1000; t < 200000; t += 777) rewritten.push(t, 1500, true);
  const std::vector<float> a = render(plain, 0.25), b = render(rewritten, 0.25);
  for (size_t i = 0; i < a.size(); ++i) ASSERT_NEAR(a[i], b[i], 1e-5) << i;
  // A new divisor mid-cycle goes on from where the wave was: no extra edge at the change.
  SpeakerSynth s;
  s.push(0, 1193, true);       // 1000 Hz
  s.push(100250, 2386, true);  // 500 Hz, a quarter into a cycle
  const std::vector<float> v = render(s, 0.3);
  EXPECT_LE(max_jump(v, 4700, 4900), max_jump(v, 1000, 4000) * 1.001);
  const int crossings = zero_crossings(v, 0, v.size());
  EXPECT_NEAR(crossings, 2 * 100 + 2 * 100, 3);  // 100 ms at 1000 Hz, 200 ms at 500 Hz
}

// The largest normalised autocorrelation of v over the given lags: near 1 for a tone (it
// repeats after a period), small for noise.
double max_autocorrelation(const std::vector<float>& v, size_t from, size_t to, int lag_lo,
                           int lag_hi) {
  double energy = 0;
  for (size_t i = from; i < to; ++i) energy += double(v[i]) * v[i];
  double best = 0;
  for (int lag = lag_lo; lag < lag_hi; ++lag) {
    double c = 0;
    for (size_t i = from; i < to; ++i) c += double(v[i]) * v[i + lag];
    best = std::max(best, std::fabs(c / energy));
  }
  return best;
}

TEST(SpeakerSynth, DivisorChangesFasterThanTheOutputRateSoundLikeNoise) {
  // A noise burst as the game plays it: a new random divisor in 256..4096 every 20 us,
  // faster than a sample (20.8 us) and far faster than any half cycle (107 us or more).
  SpeakerSynth noise, tone;
  uint16_t x = 0;
  for (uint64_t t = 0; t < 500000; t += 20) {
    x = static_cast<uint16_t>(x + 0x9248);
    x = static_cast<uint16_t>((x >> 3) | (x << 13));
    noise.push(t, static_cast<uint16_t>(256 + ((3840u * x) >> 16)), true);
  }
  noise.push(500000, 1000, false);
  tone.push(0, 1500, true);
  const std::vector<float> v = render(noise, 0.8), w = render(tone, 0.5);
  const size_t from = kRate / 20, to = kRate * 40 / 100;
  EXPECT_GT(rms(v, from, to), 0.3);  // loud, not a silent stuck level
  // It does not repeat itself the way a tone does (an averaged steady pitch would).
  EXPECT_LT(max_autocorrelation(v, from, to, 20, 1000), 0.5);
  EXPECT_GT(max_autocorrelation(w, from, to, 20, 1000), 0.9);
  EXPECT_LT(peak(v, 0, v.size()), 1.0);
  EXPECT_LT(peak(v, size_t(0.75 * kRate), v.size()), 0.01);
}

TEST(SpeakerSynth, TonesAboveTheOutputBandAreSilent) {
  SpeakerSynth s;
  s.push(0, 20, true);  // 59.7 kHz: no cone follows that
  const std::vector<float> v = render(s, 0.2);
  EXPECT_LT(peak(v, 0, v.size()), 1e-6);
}

TEST(SpeakerSynth, FadesInAndOutOverAFewMilliseconds) {
  SpeakerSynth s;
  s.fade_in();
  s.push(0, 1193, true);
  std::vector<float> v = render(s, 0.05);
  EXPECT_LT(peak(v, 0, kRate / 1000), 0.15);                      // first millisecond: quiet
  EXPECT_GT(peak(v, kRate * 6 / 1000, kRate * 10 / 1000), 0.45);  // full level after the fade
  EXPECT_LE(max_jump(v, 0, v.size()), max_jump(v, kRate / 100, v.size()) * 1.001);
  s.fade_out();
  EXPECT_FALSE(s.faded_out());
  v = render(s, 0.02);
  EXPECT_TRUE(s.faded_out());
  EXPECT_LT(peak(v, kRate * 6 / 1000, v.size()), 1e-6);
  double first_ms = peak(v, 0, kRate / 1000);
  EXPECT_GT(first_ms, 0.2);  // the fade starts where the tone was, it does not cut it
}

TEST(SpeakerSynth, ChangesAreAppliedAtTheirTimeAcrossBlocks) {
  SpeakerSynth s;
  s.set_time_us(1000000);  // the device runs at some distance behind the clock
  s.push(1100000, 1193, true);
  const std::vector<float> v = render(s, 0.2);
  // Silent for exactly the first 100 ms (4,800 samples), then the tone.
  EXPECT_LT(peak(v, 0, 4799), 1e-9);
  EXPECT_GT(peak(v, 4799, 4900), 0.4);
  EXPECT_EQ(s.queued(), 0u);
}

}  // namespace
}  // namespace vex

namespace vex {
namespace {

TEST(SpeakerSynth, WritingTheModeRestartsTheCycleAndVolumeScalesTheLevel) {
  // 100 Hz: the first half cycle is 5 ms; a mode write 3 ms in starts a new one.
  SpeakerSynth plain, restarted;
  plain.push(0, 11932, true);
  restarted.push(0, 11932, true);
  restarted.push(3000, 11932, true, true);
  const std::vector<float> a = render(plain, 0.02), b = render(restarted, 0.02);
  auto first_negative = [](const std::vector<float>& v) {
    return std::find_if(v.begin() + 48, v.end(), [](float x) { return x < -0.2f; }) - v.begin();
  };
  EXPECT_NEAR(first_negative(a), 5 * kRate / 1000, 3);
  EXPECT_NEAR(first_negative(b), 8 * kRate / 1000, 3);

  for (int volume : {0, 25, 100}) {
    SpeakerSynth s(kRate, volume);
    s.push(0, 2712, true);
    const std::vector<float> v = render(s, 0.2);
    EXPECT_NEAR(peak(v, kRate / 10, v.size()), volume / 100.0, 0.06) << volume;
  }
}

// A device's pacing: the first call and a stall jump to the clock, a small drift is pulled in
// by a fiftieth a call.
TEST(SpeakerSynth, FollowsTheClockByJumpsOnlyAtTheStartAndAfterAStall) {
  SpeakerSynth s;
  s.follow_clock(5000.0, 60000.0);
  EXPECT_EQ(s.time_us(), 5000.0);
  s.follow_clock(6000.0, 60000.0);  // 1,000 us of drift: 20 us of it taken up
  EXPECT_DOUBLE_EQ(s.time_us(), 5020.0);
  s.follow_clock(5020.0 + 60000.0, 60000.0);  // at the limit: still pulled
  EXPECT_DOUBLE_EQ(s.time_us(), 5020.0 + 1200.0);
  s.follow_clock(200000.0, 60000.0);  // beyond it: a stall
  EXPECT_EQ(s.time_us(), 200000.0);
}

}  // namespace
}  // namespace vex
