// Fuzz target: the demo-file loader and the replay of what it loaded. Any file fills the
// event area from its start and zeros the rest; the replay then reads only inside the area
// and writes only key states.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "vex/game.h"
#include "vex/saves/demo.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto g = std::make_unique<vex::Game>();
  std::memset(g->demo_buffer.events, 0x5A, sizeof g->demo_buffer.events);
  vex::load_demo_bytes(g->demo_buffer, data, size);
  const size_t n = size < vex::kDemoAreaBytes ? size : vex::kDemoAreaBytes;
  check(std::memcmp(g->demo_buffer.events, data, n) == 0);
  for (size_t i = n; i < vex::kDemoAreaBytes; ++i) check(g->demo_buffer.events[i] == 0);
  // Replay it all, frame by frame, as the control mapping would.
  const vex::GameState before = g->s;
  g->s.demo.demo_replaying = 0xFF;
  for (uint32_t f = 0; f <= 0xFFFF && g->s.demo.demo_pos < vex::kDemoAreaBytes; f += 97) {
    g->s.timer.frame_count = static_cast<uint16_t>(f);
    vex::replay_step(*g);
    check(g->s.demo.demo_pos <= vex::kDemoAreaBytes);
  }
  // Nothing but the key states, the position and the frame count changed.
  vex::GameState after = g->s;
  after.keyboard = before.keyboard;
  after.demo = before.demo;
  after.timer.frame_count = before.timer.frame_count;
  check(std::memcmp(&after, &before, sizeof before) == 0);
  return 0;
}
