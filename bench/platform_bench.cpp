// Costs of the machine layer: presenting a frame in the window, converting the screen,
// a headless frame of the game, and the speaker synthesiser.
//
// Without a display (no DISPLAY), SDL's dummy video driver is used, which measures the
// software path only; run under Xvfb or a desktop for the real presentation.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "vex/game.h"
#include "vex/platform/keyboard.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/machine.h"
#include "vex/platform/machine/sdl_backend.h"
#include "vex/platform/machine/speaker_synth.h"
#include "vex/platform/timer.h"
#include "vex/shell/spine.h"

namespace vex {
namespace {

void fill_pattern(Machine& m, int frame) {
  for (int i = 0; i < kScreenBytes; ++i) m.screen[i] = static_cast<uint8_t>(i * 37 + frame);
}

// One presented frame: the screen uploaded into the streaming texture, scaled sharp, then
// smoothly into the window, and shown. Argument: the window's whole scale.
void BM_SdlPresent(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no video");
    return;
  }
  {
    HeadlessMachine m(MachineOptions{});
    m.set_video_mode(4);
    m.set_cga_registers(0x0E, 0x00);
    SdlVideo video;
    if (!video.open(static_cast<int>(state.range(0)), false)) {
      state.SkipWithError("no window");
      return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(SDL_GetRenderer(video.window()), &info);
    state.SetLabel(info.name);
    int frame = 0;
    for (auto _ : state) {
      fill_pattern(m, ++frame);
      video.present(m);
      SDL_PumpEvents();
    }
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_SdlPresent)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMicrosecond);

void BM_ScreenToArgb(benchmark::State& state) {
  HeadlessMachine m(MachineOptions{});
  m.set_video_mode(4);
  fill_pattern(m, 1);
  std::vector<uint32_t> out(320 * 200);
  for (auto _ : state) {
    m.screen_argb(out.data(), 320 * 4);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ScreenToArgb)->Unit(benchmark::kMicrosecond);

// A whole paced frame of the game in flight on the headless machine (the pacing's wait is
// virtual: 125 steps of 1 ms of the virtual clock).
void BM_HeadlessFrame(benchmark::State& state) {
  MachineOptions o;
  o.headless = true;
  auto m = std::make_unique<HeadlessMachine>(o);
  auto g = std::make_unique<Game>();
  g->m = m.get();
  kbd_install(*g);
  new_game_setup(*g);
  for (auto _ : state) {
    if (!run_frame_steps(*g)) new_game_setup(*g);
    timer_stop(*g);
    frame_pace(*g);
    if (m->now_us() > kHeadlessTimeLimitUs / 2) {
      // A fresh clock, far from the headless hour.
      state.PauseTiming();
      m = std::make_unique<HeadlessMachine>(o);
      g->m = m.get();
      kbd_install(*g);
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

// The delay from a divisor change on the machine's clock to the audio device taking the
// change's first sample, over two seconds of changes every 7 ms. Without a sound card (no
// SDL_AUDIODRIVER set) SDL's dummy driver is used, which asks for blocks in real time as a
// device does but buffers nothing further.
class RealClock final : public Machine {
 public:
  RealClock() : Machine(MachineOptions{}) {}
  uint64_t now_us() const override {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(
                                     std::chrono::steady_clock::now() - start_)
                                     .count());
  }
  void wait_us(uint64_t us) override { std::this_thread::sleep_for(std::chrono::microseconds(us)); }
  void idle() override { wait_us(1000); }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

void BM_SpeakerLatency(benchmark::State& state) {
  if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    state.SkipWithError("no audio");
    return;
  }
  for (auto _ : state) {
    RealClock clock;
    SdlAudio audio;
    if (!audio.open(&clock)) {
      state.SkipWithError("no audio device");
      break;
    }
    for (int i = 0; i < 2000 / 7; ++i) {
      audio.change(clock.now_us(), static_cast<uint16_t>(1000 + 10 * (i % 50)), true, false);
      clock.wait_us(7000);
    }
    const SdlAudio::Latency l = audio.latency();
    state.counters["max_ms"] = l.max_us / 1000;
    state.counters["mean_ms"] = l.count ? l.sum_us / l.count / 1000 : 0;
    audio.close();
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
BENCHMARK(BM_SpeakerLatency)->Iterations(1)->Unit(benchmark::kMillisecond);

// One device block (512 samples, 10.7 ms of sound) of a steady tone and of a noise burst.
void BM_SynthBlock(benchmark::State& state) {
  const bool noise = state.range(0) != 0;
  SpeakerSynth s;
  std::vector<float> out(512);
  uint64_t t = 0;
  uint16_t x = 0;
  s.push(0, 2712, true);
  for (auto _ : state) {
    if (noise) {
      for (int i = 0; i < 535; ++i, t += 20) {  // a new divisor every 20 us
        x = static_cast<uint16_t>(x + 0x9248);
        x = static_cast<uint16_t>((x >> 3) | (x << 13));
        s.push(t, static_cast<uint16_t>(256 + ((3840u * x) >> 16)), true);
      }
    }
    s.render(out.data(), 512);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_SynthBlock)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vex
