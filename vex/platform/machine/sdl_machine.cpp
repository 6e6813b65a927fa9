// The SDL2 machine: real time, a window, the speaker, the keyboard and the controllers.
// Every wait delivers input, shows the screen when it has changed and then sleeps until
// the next thing is due (an event, the end of the wait, a key repeat or script command, the
// next allowed presentation), so a running game uses almost no processor time.
#include "vex/platform/machine/sdl_machine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "vex/platform/machine/machine.h"
#include "vex/platform/machine/script.h"
#include "vex/platform/machine/sdl_backend.h"
#include "vex/platform/machine/settings.h"
#include "vex/platform/machine/usb_keys.h"

namespace vex {

namespace {
// One pass of a game wait loop (menus, Enter waits): as on the headless clock, 1 ms.
constexpr uint64_t kIdlePassUs = 1000;
// A settled wait loop sleeps until the next input; it still looks round this often.
constexpr uint64_t kLongestSleepUs = 1000000;
// The screen is shown at most this often, about a display's refresh (a wipe that changes it
// every pass still shows smoothly, without drawing a thousand frames a second).
constexpr uint64_t kMinPresentUs = 16000;
// How often a wait reads the window system's event queue.
constexpr uint64_t kPumpUs = 4000;
// A window size is written to the settings once the player has stopped resizing this long.
constexpr uint64_t kSizeSettleUs = 1000000;
}  // namespace

SdlMachine::SdlMachine(const MachineOptions& opts, Script* script) : Machine(opts) {
  script_ = script;
}

SdlMachine::~SdlMachine() { shutdown(); }

namespace {

// SDL's drivers that draw nowhere: a game in one runs invisibly, so they are taken only when
// SDL_VIDEODRIVER names them.
bool invisible_driver(const char* name) {
  return name && (std::strcmp(name, "offscreen") == 0 || std::strcmp(name, "dummy") == 0);
}

bool driver_chosen() {
  const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
  return chosen && *chosen;
}

// Lets SDL try its video drivers in its own order, leaving out the invisible ones, unless
// the user chose the driver.
void exclude_invisible_drivers() {
  if (driver_chosen()) return;
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (!name || invisible_driver(name)) continue;
    if (!list.empty()) list += ',';
    list += name;
  }
  SDL_SetHint(SDL_HINT_VIDEODRIVER, list.c_str());
}

bool have_display() {
  const char* x11 = SDL_getenv("DISPLAY");
  const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

bool SdlMachine::open() {
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  // Without a display SDL would end up in an invisible driver (after its other drivers
  // print their own complaints); a console driver can still be chosen by name.
  if (!have_display() && !driver_chosen()) {
    std::fprintf(stderr, "vex: no display: run with --headless, or set DISPLAY\n");
    return false;
  }
  exclude_invisible_drivers();
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "vex: cannot start the display: %s (try --headless)\n", SDL_GetError());
    SDL_Quit();
    return false;
  }
  sdl_started_ = true;
  counter_hz_ = SDL_GetPerformanceFrequency();
  counter_start_ = SDL_GetPerformanceCounter();
  if (!video_.open(opts_.scale, opts_.fullscreen, false, opts_.window_w, opts_.window_h))
    return false;
  SDL_StopTextInput();
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
  quiet_sound_library();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !audio_.open(this))
    std::fprintf(stderr, "vex: no sound device; playing silent\n");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) pads_.open_first();
  return true;
}

void SdlMachine::shutdown() {
  if (!sdl_started_) return;
  if (size_pending_) save_settings(false, true);
  audio_.close();
  pads_.close();
  video_.close();
  SDL_Quit();
  sdl_started_ = false;
}

uint64_t SdlMachine::now_us() const {
  // The sound thread reads the clock too; only the game's own reads count as looking out.
  if (std::this_thread::get_id() == main_thread_) note_game_read();
  const uint64_t d = SDL_GetPerformanceCounter() - counter_start_;
  // Split so that the product cannot overflow however long the program runs.
  return d / counter_hz_ * 1000000u + d % counter_hz_ * 1000000u / counter_hz_;
}

void SdlMachine::quit(int status) {
  shutdown();
  Machine::quit(status);
}

void SdlMachine::on_speaker_change(bool restart) {
  audio_.change(now_us(), speaker_divisor(), speaker_on(), restart);
}

void SdlMachine::capture_sound(WavWriter* out) {
  wav = out;
  audio_.capture(out);
}

// The first controller stands on the port unless a script drives the emulated stick; with
// none plugged in the port reads as with no stick.
void SdlMachine::game_port_state(uint8_t counts[4], uint8_t* buttons) const {
  if (stick_emulated() || !pads_.read(counts, buttons)) Machine::game_port_state(counts, buttons);
}

// ---- Waiting -------------------------------------------------------------------------------

void SdlMachine::service() {
  // Reading the window system's queue is the dearest part of a pass; every few
  // milliseconds is as good to a player as every pass of a 1 ms wait loop.
  const uint64_t before = now_us();
  if (!pumped_ || before - last_pump_us_ >= kPumpUs) {
    SDL_PumpEvents();
    last_pump_us_ = before;
    pumped_ = true;
  }
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(e);
  pump_input();
  if (size_pending_ && before - size_changed_us_ >= kSizeSettleUs) save_settings(false, true);
  if (take_screen_change()) present_pending_ = true;
  if (!present_pending_ || !video_.visible()) return;
  const uint64_t now = now_us();
  if (presented_ && now - last_present_us_ < kMinPresentUs) return;
  video_.present(*this);
  last_present_us_ = now;
  presented_ = true;
  present_pending_ = false;
}

void SdlMachine::sleep_until(uint64_t wake, uint64_t now) {
  // Key repeats and script commands wake the wait at their own time.
  wake = std::min({wake, next_input_due(), now + kLongestSleepUs});
  // A script waiting for frames waits for the game: it needs no wake-up of its own.
  if (present_pending_ && video_.visible()) wake = std::min(wake, last_present_us_ + kMinPresentUs);
  if (wake <= now) return;
  const uint64_t us = wake - now;
  if (us >= 2000) {
    // Wakes at once for any event; rounds down so that the wait never overruns.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(us / 1000));
  } else {
    std::this_thread::sleep_for(std::chrono::microseconds(us));
  }
}

void SdlMachine::wait_us(uint64_t us) {
  WaitScope scope(*this);
  const uint64_t end = now_us() + us;
  for (;;) {
    service();
    const uint64_t now = now_us();
    if (now >= end) return;
    sleep_until(end, now);
  }
}

// A pass delivers input once, at its start: the loop comes back a millisecond later anyway.
// Once the loop has settled (see watch_state) the pass sleeps until an event or the next key
// repeat or script command instead.
void SdlMachine::idle() {
  look_point();
  const bool settled = idle_settled();
  WaitScope scope(*this);
  service();
  const uint64_t now = now_us();
  if (!settled) {
    sleep_until(now + kIdlePassUs, now);
    return;
  }
  // The pass comes back with whatever woke it.
  sleep_until(kNothingDue, now);
  service();
}

// ---- Events --------------------------------------------------------------------------------

void SdlMachine::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      quit(0);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      on_key(e.key);
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          release_all_keys();
          break;
        case SDL_WINDOWEVENT_RESIZED:
          // The player's own resizing (not the switch to fullscreen and back).
          if (!video_.fullscreen()) {
            size_pending_ = true;
            size_changed_us_ = now_us();
          }
          video_.repaint_all();
          present_pending_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          video_.repaint_all();  // the window's surface may be a new one
          present_pending_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_DEVICE_RESET:
      video_.drop_textures();
      present_pending_ = true;
      break;
    case SDL_RENDER_TARGETS_RESET:
      video_.repaint_all();
      present_pending_ = true;
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_JOYDEVICEADDED:
      pads_.device_added();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      pads_.device_removed(e.cdevice.which);
      break;
    case SDL_JOYDEVICEREMOVED:
      pads_.device_removed(e.jdevice.which);
      break;
    default:
      break;
  }
}

void SdlMachine::on_key(const SDL_KeyboardEvent& k) {
  // The machine repeats held keys itself, as a PC keyboard does.
  if (k.repeat) return;
  const bool down = k.type == SDL_KEYDOWN;
  const int usage = k.keysym.scancode;
  if (usage < 0 || usage >= kUsbUsageCount) return;
  if (down && (usage == kUsbReturn || usage == kUsbKpEnter) && (k.keysym.mod & KMOD_ALT)) {
    video_.toggle_fullscreen();
    save_settings(true, false);
    swallowed_[usage] = true;
    present_pending_ = true;
    return;
  }
  if (!down && swallowed_[usage]) {
    swallowed_[usage] = false;
    return;
  }
  if (usage == kUsbF12) {
    if (down) {
      const std::string name = save_numbered_screenshot();
      if (name.empty()) {
        std::fprintf(stderr, "vex: cannot write a screenshot here\n");
      } else {
        std::fprintf(stderr, "vex: screenshot %s\n", name.c_str());
      }
    }
    return;
  }
  const Set1Key key = game_key(usage);
  if (key.code == 0 || held_[usage] == down) return;
  held_[usage] = down;
  key_event(key.code, key.extended, down);
}

void SdlMachine::release_all_keys() {
  // Keys let go while another window has the keyboard would never be released.
  for (int usage = 0; usage < kUsbUsageCount; ++usage) {
    if (!held_[usage]) continue;
    held_[usage] = false;
    const Set1Key key = game_key(usage);
    key_event(key.code, key.extended, false);
  }
}

// The key the game gets for a host key: its own, unless the player's settings map it.
Set1Key SdlMachine::game_key(int usage) const {
  const Set1Key key = usb_to_set1(usage);
  return key.code == 0 ? key : remap_key(opts_.key_map, key);
}

// Writes what the player changed in the window into the settings file (when the run has
// one): a failure is one line, and the old file stays as it was.
void SdlMachine::save_settings(bool fullscreen, bool size) {
  if (size) size_pending_ = false;
  if (opts_.settings_path.empty()) return;
  std::vector<SettingChange> changes;
  if (fullscreen) changes.push_back({"window", "fullscreen", video_.fullscreen() ? "yes" : "no"});
  if (size && video_.window()) {
    int w = 0, h = 0;
    SDL_GetWindowSize(video_.window(), &w, &h);
    if (w <= 0 || h <= 0) return;
    changes.push_back({"window", "width", std::to_string(w)});
    changes.push_back({"window", "height", std::to_string(h)});
  }
  std::string error;
  if (!write_settings(opts_.settings_path, changes, &error))
    std::fprintf(stderr, "vex: %s\n", error.c_str());
}

std::unique_ptr<Machine> make_sdl_machine(const MachineOptions& opts, Script* script) {
  auto m = std::make_unique<SdlMachine>(opts, script);
  if (!m->open()) return nullptr;
  return m;
}

}  // namespace vex
