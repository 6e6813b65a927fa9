// The view's whole-row work (the sky rows, the cockpit frame, the copy to the screen) has two
// forms: one in 16-byte vectors for any x86-64 processor, and one in the 32-byte registers of
// AVX2, which moves a row in about half the instructions. The processor is asked once which
// it can run; both write the same bytes. (Building with -DVEX_NO_AVX2 keeps the first form.)
#pragma once

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(VEX_NO_AVX2)
#define VEX_TARGET_AVX2 __attribute__((target("avx2")))
#define VEX_AVX2_FORMS 1  // the build has AVX2 forms to choose from
namespace vex {
inline bool cpu_has_avx2() {
  static const bool yes = __builtin_cpu_supports("avx2");
  return yes;
}
}  // namespace vex
#else
#define VEX_TARGET_AVX2
namespace vex {
inline bool cpu_has_avx2() { return false; }
}  // namespace vex
#endif

namespace vex {

// n bytes (a multiple of 16): dst = src, W bytes at a time, a last 16 on their own.
template <int W>
[[gnu::always_inline]] inline void copy_run(uint8_t* dst, const uint8_t* src, int n) {
  if constexpr (W == 16) {
    std::memcpy(dst, src, n);  // a string move counts fewer steps than 16-byte pairs
    return;
  }
  typedef uint8_t Vec __attribute__((vector_size(W)));
  int b = 0;
#pragma GCC unroll 8
  for (; b + W <= n; b += W) {
    Vec v;
    std::memcpy(&v, src + b, W);
    std::memcpy(dst + b, &v, W);
  }
  if (b < n) std::memcpy(dst + b, src + b, 16);
}

// n bytes (a multiple of 16): view = (view AND mask) OR frame, W bytes at a time; mask and
// frame sixteen-byte aligned.
template <int W>
[[gnu::always_inline]] inline void and_or_run(uint8_t* view, const uint8_t* mask,
                                              const uint8_t* frame, int n) {
  typedef uint8_t Vec __attribute__((vector_size(W)));
  typedef uint8_t Vec16 __attribute__((vector_size(16)));
  // The pictures are sixteen-byte aligned, so their loads can go straight into the AND and OR.
  mask = static_cast<const uint8_t*>(__builtin_assume_aligned(mask, 16));
  frame = static_cast<const uint8_t*>(__builtin_assume_aligned(frame, 16));
  int b = 0;
#pragma GCC unroll 8
  for (; b + W <= n; b += W) {
    Vec v, k, f;
    std::memcpy(&v, view + b, W);
    std::memcpy(&k, mask + b, W);
    std::memcpy(&f, frame + b, W);
    v = (v & k) | f;
    std::memcpy(view + b, &v, W);
  }
  if (b < n) {
    Vec16 v, k, f;
    std::memcpy(&v, view + b, 16);
    std::memcpy(&k, mask + b, 16);
    std::memcpy(&f, frame + b, 16);
    v = (v & k) | f;
    std::memcpy(view + b, &v, 16);
  }
}

// One 80-byte row.
template <int W>
[[gnu::always_inline]] inline void copy_row80(uint8_t* dst, const uint8_t* src) {
  copy_run<W>(dst, src, 80);
}

}  // namespace vex
