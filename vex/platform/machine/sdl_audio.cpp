// The speaker through an SDL audio device. The callback renders the synthesiser at a fixed
// distance behind the machine's clock, so the changes of the last few milliseconds are
// already queued when their samples are made, each at its own time.
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>

#include "vex/platform/machine/machine.h"
#include "vex/platform/machine/sdl_backend.h"
#include "vex/platform/machine/speaker_synth.h"
#include "vex/platform/machine/wav_write.h"

namespace vex {

namespace {
constexpr int kBlockSamples = 256;  // about 5 ms per callback at 48 kHz
// How far behind the clock the synthesiser runs: one block plus room for a late callback.
// A change thus reaches the device at most about 13 ms after it was made.
constexpr double kBehindUs = 1e6 * kBlockSamples / SpeakerSynth::kRate + 8000.0;
// Beyond this the synthesiser jumps to the clock (start, or after a stall).
constexpr double kResyncUs = 60000.0;
}  // namespace

namespace {
// ALSA's error handler type; ALSA is loaded by SDL at run time, so it is looked up the same
// way rather than linked.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* fmt, ...);
using AlsaSetHandler = int (*)(AlsaErrorHandler);
void alsa_silent(const char*, int, const char*, int, const char*, ...) {}
}  // namespace

void quiet_sound_library() {
  // Without a sound card ALSA prints a screenful of its own lines while SDL looks for a
  // device; the game says "playing silent" itself, once. The library stays loaded: SDL
  // uses the same copy, and the handler must outlive it.
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  const auto set = reinterpret_cast<AlsaSetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (set) set(&alsa_silent);
}

SdlAudio::~SdlAudio() { close(); }

bool SdlAudio::open(const Machine* clock) {
  clock_ = clock;
  // A player's "mute" setting: the device gets silence.
  const MachineOptions& o = clock->options();
  synth_ = std::make_unique<SpeakerSynth>(SpeakerSynth::kRate, o.mute ? 0 : o.volume);
  SDL_AudioSpec want{};
  want.freq = SpeakerSynth::kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = kBlockSamples;
  want.callback = &SdlAudio::callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // SDL converts to whatever the device wants; the synthesiser always runs at its own rate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    synth_.reset();
    return false;
  }
  synth_->fade_in();
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::close() {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  synth_->fade_out();
  SDL_UnlockAudioDevice(device_);
  // Let the fade reach the speaker: the synthesiser runs behind, and the device buffers.
  const Uint32 wait_ms = static_cast<Uint32>(
      (kBehindUs + 2e6 * kBlockSamples / SpeakerSynth::kRate) / 1000 + SpeakerSynth::kFadeMs);
  for (Uint32 t = 0; t < wait_ms; t += 5) {
    SDL_LockAudioDevice(device_);
    const bool done = synth_->faded_out();
    SDL_UnlockAudioDevice(device_);
    if (done) break;
    SDL_Delay(5);
  }
  // The blocks made before the fade are still in the device's buffer: let them play out,
  // so the close cuts only silence.
  SDL_Delay(static_cast<Uint32>(2000 * kBlockSamples / SpeakerSynth::kRate));
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  synth_.reset();
}

void SdlAudio::change(uint64_t time_us, uint16_t divisor, bool gate, bool restart) {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  synth_->push(time_us, divisor, gate, restart);
  SDL_UnlockAudioDevice(device_);
}

void SdlAudio::capture(WavWriter* out) {
  if (device_ == 0) {
    capture_ = out;
    return;
  }
  SDL_LockAudioDevice(device_);
  capture_ = out;
  SDL_UnlockAudioDevice(device_);
}

SdlAudio::Latency SdlAudio::latency() const {
  if (device_ == 0) return latency_;
  SDL_LockAudioDevice(device_);
  const Latency l = latency_;
  SDL_UnlockAudioDevice(device_);
  return l;
}

void SdlAudio::callback(void* self, Uint8* stream, int len) {
  static_cast<SdlAudio*>(self)->fill(reinterpret_cast<float*>(stream),
                                     len / static_cast<int>(sizeof(float)));
}

void SdlAudio::fill(float* out, int n) {
  const double now = static_cast<double>(clock_->now_us());
  synth_->follow_clock(now - kBehindUs, kResyncUs);
  synth_->render(out, n);
  if (synth_->earliest_applied_us() >= 0) {
    const double d = now - synth_->earliest_applied_us();
    latency_.max_us = std::max(latency_.max_us, d);
    latency_.sum_us += d;
    ++latency_.count;
  }
  if (capture_) capture_->write(out, static_cast<size_t>(n));
}

}  // namespace vex
