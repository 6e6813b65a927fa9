// sound_clip OUT.wav: the sample clip of docs/: what the speaker plays, frame by frame, in a
// take-off (the throttle opening from closed to full on the engine tone), a gun burst (the
// cannon's eight bursts) and a crash (the twenty bursts before the debriefing), each through
// the game's own sound rules on the headless machine's virtual clock.
#include <cstdio>
#include <memory>

#include "vex/game.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/wav_write.h"
#include "vex/sound/sound.h"
#include "vex/sound/speaker.h"

namespace {

// One frame of 125 ms as the main loop plays it: the two sound updates and the frame's end.
void frame(vex::Game& g, vex::HeadlessMachine& m) {
  const uint64_t start = m.now_us();
  vex::sound_update(g);
  vex::sound_update(g);
  vex::sound_frame_end(g);
  if (m.now_us() < start + 125000) m.wait_us(start + 125000 - m.now_us());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sound_clip OUT.wav\n");
    return 2;
  }
  vex::WavWriter wav;
  if (!wav.open(argv[1])) {
    std::fprintf(stderr, "sound_clip: %s: %s\n", argv[1], wav.error().c_str());
    return 1;
  }
  vex::HeadlessMachine m{vex::MachineOptions{}};
  auto g = std::make_unique<vex::Game>();
  g->m = &m;
  m.capture_sound(&wav);
  for (int f = 0; f < 4; ++f) frame(*g, m);  // standing, throttle closed
  for (int t = 0; t <= 248; t += 16) {       // the throttle opened to full
    g->s.aircraft.throttle = static_cast<uint8_t>(t);
    frame(*g, m);
  }
  for (int f = 0; f < 4; ++f) frame(*g, m);
  g->s.sound.sound_request = 8;  // the cannon fires
  for (int f = 0; f < 8; ++f) frame(*g, m);
  vex::speaker_off(*g);
  vex::play_crash(*g);
  m.wait_us(300000);
  m.finish_sound();
  if (!wav.close()) {
    std::fprintf(stderr, "sound_clip: %s: %s\n", argv[1], wav.error().c_str());
    return 1;
  }
  return 0;
}
