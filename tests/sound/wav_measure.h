// Measurements on a sound capture: the samples of a WAV file, the times at which the wave
// crosses zero, the tone's frequency and where the sound starts and stops.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vex::test {

constexpr int kWavRate = 48000;

struct Wav {
  std::vector<int16_t> s;
  bool ok = false;  // a mono 16-bit 48 kHz PCM file whose sizes match its length
};

inline Wav read_wav(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)),
                               std::istreambuf_iterator<char>());
  Wav w;
  auto u16 = [&](size_t i) { return static_cast<uint32_t>(b[i] | (b[i + 1] << 8)); };
  auto u32 = [&](size_t i) { return u16(i) | (u16(i + 2) << 16); };
  if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt " || u16(20) != 1 || u16(22) != 1 ||
      u32(24) != kWavRate || u16(34) != 16 || u32(40) != b.size() - 44 || u32(4) != b.size() - 8)
    return w;
  for (size_t i = 44; i + 1 < b.size(); i += 2) w.s.push_back(static_cast<int16_t>(u16(i)));
  w.ok = true;
  return w;
}

// Sample indices where the wave swings through zero from beyond +thr to beyond -thr or back.
inline std::vector<size_t> crossings(const Wav& w, size_t a, size_t b, int thr = 3000) {
  std::vector<size_t> out;
  int side = 0;
  for (size_t i = a; i < std::min(b, w.s.size()); ++i) {
    const int now = w.s[i] > thr ? 1 : w.s[i] < -thr ? -1 : 0;
    if (now != 0 && now != side) {
      if (side != 0) out.push_back(i);
      side = now;
    }
  }
  return out;
}

// The lengths of the half cycles between a run of crossings, in samples.
inline std::vector<size_t> half_cycles(const std::vector<size_t>& c) {
  std::vector<size_t> out;
  for (size_t i = 1; i < c.size(); ++i) out.push_back(c[i] - c[i - 1]);
  return out;
}

// The tone between two sample indices, from the median half cycle (0 with fewer than three
// crossings).
inline double tone_hz(const Wav& w, size_t a, size_t b) {
  std::vector<size_t> h = half_cycles(crossings(w, a, b));
  if (h.size() < 2) return 0;
  std::nth_element(h.begin(), h.begin() + h.size() / 2, h.end());
  return kWavRate / (2.0 * h[h.size() / 2]);
}

// The first sample from `from` on whose level passes `thr`, or the end.
inline size_t first_sound(const Wav& w, size_t from = 0, int thr = 1000) {
  for (size_t i = from; i < w.s.size(); ++i)
    if (w.s[i] > thr || w.s[i] < -thr) return i;
  return w.s.size();
}

// The loudest sample between two indices.
inline int peak(const Wav& w, size_t a, size_t b) {
  int p = 0;
  for (size_t i = a; i < std::min(b, w.s.size()); ++i) p = std::max(p, std::abs(int{w.s[i]}));
  return p;
}

}  // namespace vex::test
