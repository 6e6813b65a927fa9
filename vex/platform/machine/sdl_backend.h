// The pieces of the SDL2 backend: the window, the audio device, the game controllers, and
// the machine that drives them from its waits. Only the SDL sources and the benchmarks
// include this; the program uses make_sdl_machine() (sdl_machine.h).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <thread>

#include "vex/platform/machine/machine.h"
#include "vex/platform/machine/script.h"
#include "vex/platform/machine/speaker_synth.h"
#include "vex/platform/machine/usb_keys.h"

namespace vex {

// The title bar names the two keys of the window itself, and how to quit: on the menu and the
// screens after a mission Esc does nothing, and in flight it ejects.
constexpr const char* kWindowTitle =
    "VEX  -  Alt+Enter: fullscreen   F12: screenshot   Ctrl+Q: quit";

// The window: a streaming texture of the screen, scaled sharp by whole factors into an
// intermediate texture, then smoothly to the 4:3 rectangle of the window.
class SdlVideo {
 public:
  SdlVideo() = default;
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  // Creates the window (whole scale `scale`, 0 for the largest that fits; or `width` x
  // `height` when both are given, fitted to the screen) and the renderer. `hidden` keeps the
  // window off the screen (benchmarks). False, with a message, on failure.
  bool open(int scale, bool fullscreen, bool hidden = false, int width = 0, int height = 0);
  void close();
  // Shows the screen memory in its present colours.
  void present(const Machine& m);
  // Fullscreen on the desktop, or back to the window's own size (so also its scale).
  void toggle_fullscreen();
  bool fullscreen() const;
  // Textures are lost with the render device; made again at the next present.
  void drop_textures();
  // The next present scales every row again, not only the changed ones (the window was
  // exposed, shown or resized, and its surface may have been made anew).
  void repaint_all() { shown_valid_ = false; }
  bool visible() const;
  SDL_Window* window() const { return window_; }
  // A software renderer's window normally gets the picture scaled here, straight into the
  // window's surface; with this set the renderer scales it, the same nearest pixels: the
  // reference the scaling here is tested against.
  void use_renderer_scaling(bool on) { renderer_scaling_ = on; }

 private:
  bool make_screen_texture();
  SDL_Texture* scaled_texture(int w, int h);
  bool present_scaled_here(const Machine& m, const SDL_Rect& dst);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* screen_tex_ = nullptr;
  SDL_Texture* scaled_tex_ = nullptr;
  int scaled_w_ = 0, scaled_h_ = 0;
  int windowed_w_ = 0, windowed_h_ = 0;  // the window's size when it last was a window
  bool targets_ = false;                 // the renderer can draw into textures
  bool software_ = false;                // the renderer draws with the processor
  // A software renderer keeps its picture between presents: the black border round the
  // screen is drawn again only when the screen's place in the window moved.
  SDL_Rect cleared_for_{0, 0, 0, 0};
  // The 320 x 200 picture a software renderer's window gets scaled from, and the one last
  // scaled here into the same surface at the same place: only the rows that changed since
  // are scaled again (in flight the panel below the view hardly ever changes).
  std::unique_ptr<uint32_t[]> small_;
  std::unique_ptr<uint32_t[]> shown_;
  bool shown_valid_ = false;
  SDL_Surface* shown_surface_ = nullptr;
  void* shown_pixels_ = nullptr;
  int shown_w_ = 0, shown_h_ = 0, shown_pitch_ = 0;
  SDL_Rect shown_dst_{0, 0, 0, 0};
  bool renderer_scaling_ = false;
};

// The speaker: an SDL audio device whose callback runs the synthesiser a little behind the
// machine's clock, so every change is already queued when its samples are made.
// Silences the sound library's own messages about a missing device (before SDL's audio).
void quiet_sound_library();

class SdlAudio {
 public:
  SdlAudio() = default;
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Opens the default device (false when there is none: the game runs silent). The level
  // follows the machine's --volume; with --wav, every block sent to the device is captured.
  bool open(const Machine* clock);
  // Fades out, then closes the device.
  void close();
  void change(uint64_t time_us, uint16_t divisor, bool gate, bool restart);
  // Every block sent to the device from now on also goes into `out`.
  void capture(WavWriter* out);

  // The delay from a change on the machine's clock to the device taking its first sample:
  // the longest seen and the mean, in microseconds (for the benchmarks).
  struct Latency {
    double max_us = 0, sum_us = 0;
    long count = 0;
  };
  Latency latency() const;

 private:
  static void callback(void* self, Uint8* stream, int len);
  void fill(float* out, int n);

  SDL_AudioDeviceID device_ = 0;
  const Machine* clock_ = nullptr;
  std::unique_ptr<SpeakerSynth> synth_;
  Latency latency_;
  WavWriter* capture_ = nullptr;
};

// A controller axis (-32768..32767) as a one-shot count: 1 at one end, 128 in the middle,
// 254 at the other end.
uint8_t pad_axis_count(Sint16 v);

// Game controllers and joysticks on the game port: the first one found is stick one (and
// its right stick, if any, stick two).
class SdlPads {
 public:
  SdlPads() = default;
  ~SdlPads();
  SdlPads(const SdlPads&) = delete;
  SdlPads& operator=(const SdlPads&) = delete;

  void open_first();
  void device_added();
  void device_removed(SDL_JoystickID id);
  void close();
  // The one-shot counts and the button bits, as the game port shows them; false with no
  // device open.
  bool read(uint8_t counts[4], uint8_t* buttons) const;

 private:
  SDL_GameController* pad_ = nullptr;
  SDL_Joystick* stick_ = nullptr;  // a joystick SDL knows no controller mapping for
};

class SdlMachine final : public Machine {
 public:
  SdlMachine(const MachineOptions& opts, Script* script);
  ~SdlMachine() override;

  // Starts SDL, opens the window, the sound and the controllers. False with a message when
  // no window can be opened.
  bool open();

  uint64_t now_us() const override;
  void wait_us(uint64_t us) override;
  void idle() override;
  void game_port_state(uint8_t counts[4], uint8_t* buttons) const override;
  [[noreturn]] void quit(int status) override;
  void capture_sound(WavWriter* out) override;
  SdlAudio& audio() { return audio_; }

  // One pass of the machine: events, input, and the screen if it changed.
  void service();
  SdlVideo& video() { return video_; }

 protected:
  void on_speaker_change(bool restart) override;

 private:
  void handle(const SDL_Event& e);
  void on_key(const SDL_KeyboardEvent& k);
  void release_all_keys();
  Set1Key game_key(int usage) const;
  void save_settings(bool fullscreen, bool size);
  void sleep_until(uint64_t wake_us, uint64_t now);
  void shutdown();

  SdlVideo video_;
  SdlAudio audio_;
  SdlPads pads_;
  bool sdl_started_ = false;
  uint64_t counter_start_ = 0;
  uint64_t counter_hz_ = 1;
  std::thread::id main_thread_ = std::this_thread::get_id();
  bool present_pending_ = true;
  uint64_t last_present_us_ = 0;
  bool presented_ = false;
  bool pumped_ = false;
  uint64_t last_pump_us_ = 0;
  bool held_[kUsbUsageCount] = {};       // keys the game has been told are down
  bool swallowed_[kUsbUsageCount] = {};  // Alt+Enter: its Enter never reaches the game
  // A window size the player set, written to the settings once the resizing has stopped.
  bool size_pending_ = false;
  uint64_t size_changed_us_ = 0;
};

}  // namespace vex
