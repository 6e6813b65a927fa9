// The view's whole-row work (the sky rows, the cockpit frame, the copy to the screen) is built
// twice where the compiler and the system's loader allow it: for any x86-64 processor, and for
// one with the 32-byte registers of AVX2, which moves a row in half the instructions. The
// loader picks the one the processor can run; both write the same bytes.
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && defined(__ELF__) && defined(__has_attribute) && \
    !defined(VEX_NO_WIDE_CLONES)
#if __has_attribute(target_clones)
#define VEX_WIDE_CLONES __attribute__((target_clones("avx2", "default")))
#endif
#endif
#ifndef VEX_WIDE_CLONES
#define VEX_WIDE_CLONES
#endif

namespace vex {

using Bytes32 = uint8_t __attribute__((vector_size(32)));

// Copies n bytes (a multiple of 16) 32 at a time, the last 16 on their own.
[[gnu::always_inline]] inline void copy_bytes_wide(uint8_t* dst, const uint8_t* src, int n) {
  int b = 0;
#pragma GCC unroll 4
  for (; b + 32 <= n; b += 32) {
    Bytes32 v;
    std::memcpy(&v, src + b, 32);
    std::memcpy(dst + b, &v, 32);
  }
  if (b < n) std::memcpy(dst + b, src + b, 16);
}

}  // namespace vex
