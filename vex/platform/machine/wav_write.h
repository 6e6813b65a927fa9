// The sound capture file: mono, 16-bit, 48,000 samples a second, written as the samples come
// and its sizes filled in when it is closed.
#pragma once

#include <cstdio>
#include <string>

namespace vex {

class WavWriter {
 public:
  static constexpr int kRate = 48000;

  WavWriter() = default;
  ~WavWriter();
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // Creates the file with its header. False (with the reason in error()) when it cannot.
  bool open(const std::string& path);
  bool is_open() const { return file_ != nullptr; }
  // Appends samples in -1..1 (clamped). A failed write is remembered; later ones are skipped.
  void write(const float* samples, size_t n);
  // Fills in the sizes and closes. False when any write failed; error() says why.
  bool close();
  const std::string& path() const { return path_; }
  const std::string& error() const { return error_; }
  // The errno value of the first failure (EIO when the library gave none).
  int error_number() const { return errno_; }

 private:
  void fail(const char* what);
  std::FILE* file_ = nullptr;
  std::string path_, error_;
  int errno_ = 0;
  unsigned long long samples_ = 0;
};

}  // namespace vex
