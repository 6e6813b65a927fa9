/*
 * Replaces a buffer's whole event area, leaving last_recorded alone.
 */
#include <algorithm>
#include <cstring>

#include "vex/saves/demo.h"

namespace vex {

void load_demo_bytes(DemoBuffer& b, const uint8_t* data, size_t size) {
  // Excess input is dropped, so the memset length cannot wrap.
  const size_t n = std::min(size, static_cast<size_t>(kDemoAreaBytes));
  std::memcpy(b.events, data, n);
  std::memset(b.events + n, 0, kDemoAreaBytes - n);
}

}  // namespace vex
