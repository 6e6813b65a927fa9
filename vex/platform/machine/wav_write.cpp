/*
 * Streams float samples to disk as 16-bit PCM behind a 44-byte header. open() writes that header
 * with a zero data size, write() converts and appends blocks while counting samples, and close()
 * seeks back to rewrite the header from the count. The first failure is kept in the object and
 * stops later sample writes.
 */
#include "vex/platform/machine/wav_write.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace vex {

namespace {

constexpr size_t kHeaderBytes = 44;
// The data chunk's size field holds 32 bits: a capture stops growing there (over 12 hours).
constexpr unsigned long long kMaxSamples = (0xFFFFFFFFull - kHeaderBytes) / 2;

void put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
  put16(p, v);
  put16(p + 2, v >> 16);
}

// At kMaxSamples, data is 4294967250 and 36 + data is 4294967286, so both sizes still fit 32 bits.
void header(uint8_t* h, unsigned long long samples) {
  const uint32_t data = static_cast<uint32_t>(samples * 2);
  std::memcpy(h, "RIFF", 4);
  put32(h + 4, 36 + data);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  put32(h + 16, 16);
  put16(h + 20, 1);  // PCM
  put16(h + 22, 1);  // mono
  put32(h + 24, WavWriter::kRate);
  put32(h + 28, WavWriter::kRate * 2);
  put16(h + 32, 2);
  put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  put32(h + 40, data);
}

}  // namespace

// Leaves the header as open() wrote it; only close() fills in the sizes.
WavWriter::~WavWriter() {
  if (file_) std::fclose(file_);
}

void WavWriter::fail(const char* what) {
  // The first failure wins, so a later one cannot hide the cause.
  if (!error_.empty()) return;
  errno_ = errno ? errno : EIO;
  error_ = std::string(what) + ": " + std::strerror(errno_);
}

bool WavWriter::open(const std::string& path) {
  path_ = path;
  errno = 0;
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) {
    fail("cannot create it");
    return false;
  }
  uint8_t h[kHeaderBytes];
  header(h, 0);
  if (std::fwrite(h, 1, kHeaderBytes, file_) != kHeaderBytes) {
    fail("cannot write it");
    return false;
  }
  return true;
}

void WavWriter::write(const float* samples, size_t n) {
  if (!file_ || !error_.empty()) return;
  uint8_t buf[2048];  // little-endian, whatever the host
  // Once kMaxSamples is reached the remaining samples are dropped without an error.
  while (n > 0 && samples_ < kMaxSamples) {
    const size_t k = static_cast<size_t>(std::min<unsigned long long>(
        {static_cast<unsigned long long>(n), 1024ull, kMaxSamples - samples_}));
    for (size_t i = 0; i < k; ++i) {
      // 0.5 scales to 16383.5, rounds to 16384 (0x4000) and is stored as 00 40; -1 gives -32767.
      const long v = std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f);
      put16(buf + 2 * i, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))));
    }
    errno = 0;
    if (std::fwrite(buf, 2, k, file_) != k) return fail("cannot write it");
    samples_ += k;
    samples += k;
    n -= k;
  }
}

bool WavWriter::close() {
  if (!file_) return error_.empty();
  uint8_t h[kHeaderBytes];
  header(h, samples_);
  errno = 0;
  if (error_.empty() && (std::fseek(file_, 0, SEEK_SET) != 0 ||
                         std::fwrite(h, 1, kHeaderBytes, file_) != kHeaderBytes))
    fail("cannot write it");
  errno = 0;
  // Runs even after an earlier error, and can itself report buffered data that failed to reach the
  // disk.
  if (std::fclose(file_) != 0) fail("cannot write it");
  file_ = nullptr;
  return error_.empty();
}

}  // namespace vex
