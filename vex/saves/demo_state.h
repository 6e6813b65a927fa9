// State of demo recording and replay, and the buffer of recorded key changes.
#pragma once

#include <cstdint>

namespace vex {

// Key indices 0..82 are recorded.
constexpr int kDemoKeys = 83;
// The event area: 600 events of five bytes (frame, key, state), what a demo file holds.
constexpr int kDemoEventBytes = 5;
constexpr int kDemoEvents = 600;
constexpr int kDemoAreaBytes = kDemoEvents * kDemoEventBytes;
// A recording is wound up once this much of the area is used (581 events), or after this
// many frames.
constexpr uint16_t kDemoWindUpBytes = 2904;
constexpr uint16_t kDemoFrameLimit = 1920;
// The key of the end event written when a recording stops.
constexpr uint16_t kDemoEndKey = 44;

struct DemoState {
  uint8_t demo_recording = 0;  // 0 or 0xFF
  uint8_t demo_replaying = 0;  // 0 or 0xFF
  uint16_t demo_pos = 0;       // offset of the next event to write or read, 0..3000
};

// Outside the state block: a saved game does not carry the recording.
struct DemoBuffer {
  uint8_t last_recorded[kDemoKeys] = {};  // the key states last recorded
  uint8_t events[kDemoAreaBytes] = {};
};

}  // namespace vex
