// sound_picture IN.wav OUT.png: the pitches of a sound capture over time, as a picture.
//
// Time runs left to right, 10 ms a column; frequency bottom to top, 0 to 6 kHz in 20 Hz rows
// (Hann-windowed transforms of 4096 samples); loudness from black through red and yellow to
// white over 70 dB.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "vex/platform/machine/png_write.h"

namespace {

// fft needs kSize to be a power of two. A column moves on kHop samples, 480 / 48000 s = 10 ms.
constexpr int kRate = 48000, kSize = 4096, kHop = 480, kRows = 300;
constexpr double kTopHz = 6000, kRangeDb = 70;

void fft(std::vector<std::complex<double>>& a) {
  const size_t n = a.size();
  // Puts the items in bit-reversed order, which lets the passes below work in place; j counts
  // upwards with its bits mirrored, and i < j swaps each pair just once.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2 * M_PI / double(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> wk = 1;
      for (size_t k = 0; k < len / 2; ++k, wk *= w) {
        const auto u = a[i + k], v = a[i + k + len / 2] * wk;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

void heat(double t, uint8_t* px) {  // 0..1 -> black, red, yellow, white
  // The three ramps follow one another: t = 0.5 gives red 1, green 0.5 and blue 0.
  const double r = std::clamp(t * 3, 0.0, 1.0), g = std::clamp(t * 3 - 1, 0.0, 1.0),
               b = std::clamp(t * 3 - 2, 0.0, 1.0);
  px[0] = uint8_t(r * 255);
  px[1] = uint8_t(g * 255);
  px[2] = uint8_t(b * 255);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sound_picture IN.wav OUT.png\n");
    return 2;
  }
  std::ifstream f(argv[1], std::ios::binary);
  const std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)),
                               std::istreambuf_iterator<char>());
  // The size is tested first so that the header bytes can be read; the samples are taken to start
  // at byte 44.
  if (b.size() < 44 || b[22] != 1 || b[34] != 16 || (b[24] | b[25] << 8 | b[26] << 16) != kRate) {
    std::fprintf(stderr, "sound_picture: %s is not a mono 16-bit 48 kHz WAV\n", argv[1]);
    return 1;
  }
  std::vector<double> s;
  for (size_t i = 44; i + 1 < b.size(); i += 2)
    s.push_back(int16_t(b[i] | b[i + 1] << 8) / 32768.0);
  const int cols = int(s.size() / kHop);
  if (cols == 0) {
    std::fprintf(stderr, "sound_picture: %s holds no sound\n", argv[1]);
    return 1;
  }
  std::vector<uint8_t> rgb(size_t(cols) * kRows * 3);
  std::vector<std::complex<double>> a(kSize);
  for (int c = 0; c < cols; ++c) {
    // The window is centred on the column's time, and places before the start or past the end
    // count as silence.
    const long mid = long(c) * kHop;
    for (int i = 0; i < kSize; ++i) {
      const long k = mid - kSize / 2 + i;
      const double w = 0.5 - 0.5 * std::cos(2 * M_PI * i / kSize);
      a[i] = k >= 0 && k < long(s.size()) ? s[k] * w : 0.0;
    }
    fft(a);
    for (int r = 0; r < kRows; ++r) {
      // Takes the bin at the middle of the row: row 0 is 10 Hz, bin 0; row 299 is 5990 Hz, bin
      // 511.
      const int bin = int((r + 0.5) * kTopHz / kRows * kSize / kRate);
      // A full-scale sine peaks at about kSize / 4 under the Hann window, so it reads about 0 dB;
      // the 1e-12 keeps the logarithm finite in silence.
      const double db = 20 * std::log10(std::abs(a[bin]) / (kSize / 4) + 1e-12);
      heat(std::clamp(1 + db / kRangeDb, 0.0, 1.0), &rgb[(size_t(kRows - 1 - r) * cols + c) * 3]);
    }
  }
  if (!vex::write_png_rgb(argv[2], cols, kRows, rgb.data())) {
    std::fprintf(stderr, "sound_picture: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
