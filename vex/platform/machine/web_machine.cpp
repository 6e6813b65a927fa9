// The web page's two machines; see web_machine.h. The JavaScript half of every call below
// is in web/vex_lib.js.
#include "vex/platform/machine/web_machine.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "vex/platform/machine/dom_keys.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/machine.h"
#include "vex/platform/machine/script.h"
#include "vex/platform/machine/speaker_synth.h"
#include "vex/platform/machine/usb_keys.h"

extern "C" {
// Sleeps `ms` milliseconds (0: only lets the browser run what is waiting), waking early for
// a key, a click or a gamepad.
void vex_web_sleep(double ms);
// The next browser key event: its KeyboardEvent.code written at `buf`; returns 1 when it
// went down, | 2 with Alt held; -1 when none waits.
int vex_web_next_key(char* buf, int size);
// Draws 320 x 200 RGBA pixels on the canvas.
void vex_web_present(const uint8_t* rgba);
// The first gamepad's four axes (-1..1) and four buttons; false with none.
int vex_web_pad(float* axes, int* buttons);
void vex_web_toggle_fullscreen();
// Offers the PNG bytes as a download under `name`.
void vex_web_download(const uint8_t* data, int size, const char* name);
// Stores the game directory in the browser's persistent storage.
void vex_web_persist();
// Test mode: the script's next key, as a KeyboardEvent.code, and whether it goes down.
void vex_web_expect_key(const char* code, int down);
// Test mode: the run's busy time and, for the benchmark, the busy time at the end of each
// paced frame (`count` of them, in milliseconds).
void vex_web_report(double busy_ms, double frames, const double* frame_ms, int count);
}

namespace vex {

namespace {

// One pass of a game wait loop (menus, Enter waits): 1 ms, as in the window.
constexpr uint64_t kIdlePassUs = 1000;
// A settled wait loop sleeps until the next input; it still looks round this often.
constexpr uint64_t kLongestSleepUs = 1000000;
// The screen is shown at most this often, about a display's refresh.
constexpr uint64_t kMinPresentUs = 16000;
// Waits shorter than this pass on the clock without a timer (a browser timer cannot be
// shorter than a few milliseconds); the browser still gets its turn every kYieldUs.
constexpr uint64_t kTimerMinUs = 4000;
constexpr uint64_t kYieldUs = 8000;
// The test mode hands the browser its turn every 50 ms of its run, looking at the clock
// after every so many of the game's waits.
constexpr uint64_t kTestYieldUs = 50000;
constexpr uint32_t kYieldCheckWaits = 64;
// The sound: blocks of this many samples; the synthesiser runs this far behind the clock
// (one block plus room for a late turn of the page's thread).
constexpr int kAudioBlock = 2048;
constexpr double kBehindUs = 1e6 * kAudioBlock / SpeakerSynth::kRate + 30000.0;
constexpr double kResyncUs = 120000.0;
// Status bits 4..7 of the game port are the buttons, 0 while held (as the window's pads).
constexpr uint8_t kButtonBits[4] = {0x20, 0x10, 0x40, 0x80};

double wall_us() { return emscripten_get_now() * 1000.0; }

// A gamepad axis (-1..1) as a one-shot count, the window's way: 1 at one end, 128 in the
// middle, 254 at the other; an axis the pad lacks (the page gives 2) reads 255, as an
// unconnected one does.
uint8_t pad_count(float a) {
  if (!(std::fabs(a) <= 1.5f)) return 255;
  const int v = static_cast<int>(std::lround(std::clamp(a, -1.0f, 1.0f) * 32767.0f));
  if (v >= 0) return static_cast<uint8_t>(128 + v * 126 / 32767);
  return static_cast<uint8_t>(128 + v * 127 / 32768);
}

// The next browser key event as usage | 0x100 when down | 0x200 with Alt held; -1 for none
// (0 for a key the PC keyboard does not have).
int next_key() {
  char code[32];
  const int flags = vex_web_next_key(code, sizeof code);
  if (flags < 0) return -1;
  return dom_code_to_usb(code) | ((flags & 1) ? 0x100 : 0) | ((flags & 2) ? 0x200 : 0);
}

// The first gamepad on the game port as the window's pads are: its two sticks on sticks one
// and two, its buttons A, B, X, Y on the port's buttons (A on stick one's second button, the
// one the game fires with). False with no pad.
bool read_pad(uint8_t counts[4], uint8_t* buttons) {
  float axes[4];
  int pressed[4];
  if (!vex_web_pad(axes, pressed)) return false;
  uint8_t b = 0xF0;
  for (int i = 0; i < 4; ++i) {
    counts[i] = pad_count(axes[i]);
    if (pressed[i]) b = static_cast<uint8_t>(b & ~kButtonBits[i]);
  }
  *buttons = b;
  return true;
}

// The screen as the canvas takes it: RGBA bytes.
void screen_rgba(const Machine& m, uint8_t* rgba) {
  static uint8_t rgb[320 * 200 * 3];
  m.screen_rgb(rgb);
  for (int i = 0; i < 320 * 200; ++i) {
    rgba[i * 4] = rgb[i * 3];
    rgba[i * 4 + 1] = rgb[i * 3 + 1];
    rgba[i * 4 + 2] = rgb[i * 3 + 2];
    rgba[i * 4 + 3] = 255;
  }
}

uint8_t g_rgba[320 * 200 * 4];

class WebMachine;
WebMachine* g_web = nullptr;

class WebMachine final : public Machine {
 public:
  WebMachine(const MachineOptions& opts, Script* script) : Machine(opts) {
    script_ = script;
    start_us_ = wall_us();
    last_yield_us_ = start_us_;
    synth_ = std::make_unique<SpeakerSynth>(SpeakerSynth::kRate, opts.volume);
    g_web = this;
  }

  uint64_t now_us() const override {
    note_game_read();
    return clock_us();
  }

  void wait_us(uint64_t us) override {
    WaitScope scope(*this);
    const uint64_t end = clock_us() + us;
    for (;;) {
      service();
      const uint64_t now = clock_us();
      if (now >= end) return;
      sleep_until(end, now);
    }
  }

  void idle() override {
    look_point();
    const bool settled = idle_settled();
    WaitScope scope(*this);
    service();
    const uint64_t now = clock_us();
    if (!settled) {
      // The pass takes its millisecond (too short for a timer: the clock is watched).
      const uint64_t end = now + kIdlePassUs;
      while (clock_us() < end) {}
      return;
    }
    sleep_until(kNothingDue, now);
    service();
  }

  void game_port_state(uint8_t counts[4], uint8_t* buttons) const override {
    if (stick_emulated() || !read_pad(counts, buttons)) Machine::game_port_state(counts, buttons);
  }

  void file_written(const std::string&) const override { vex_web_persist(); }

  [[noreturn]] void quit(int status) override {
    present();
    synth_->fade_out();
    Machine::quit(status);
  }

  // The page's sound buffer wants `n` more samples.
  void audio_fill(float* out, int n) {
    synth_->follow_clock(static_cast<double>(clock_us()) - kBehindUs, kResyncUs);
    synth_->render(out, n);
  }

 protected:
  void on_speaker_change(bool restart) override {
    synth_->push(clock_us(), speaker_divisor(), speaker_on(), restart);
  }

 private:
  uint64_t clock_us() const { return static_cast<uint64_t>(wall_us() - start_us_); }

  void present() {
    screen_rgba(*this, g_rgba);
    vex_web_present(g_rgba);
  }

  // One pass of the machine: key events, input, and the screen if it changed.
  void service() {
    for (int k; (k = next_key()) >= 0;) on_key(k & 0xFF, (k & 0x100) != 0, (k & 0x200) != 0);
    pump_input();
    if (take_screen_change()) present_pending_ = true;
    const uint64_t now = clock_us();
    if (present_pending_ && (!presented_ || now - last_present_us_ >= kMinPresentUs)) {
      present();
      last_present_us_ = now;
      presented_ = true;
      present_pending_ = false;
    }
    // A run of short waits still lets the browser draw, play and take events.
    if (wall_us() - last_yield_us_ >= kYieldUs) yield(0);
  }

  void yield(double ms) {
    vex_web_sleep(ms);
    last_yield_us_ = wall_us();
  }

  void sleep_until(uint64_t wake, uint64_t now) {
    wake = std::min({wake, next_input_due(), now + kLongestSleepUs});
    if (present_pending_) wake = std::min(wake, last_present_us_ + kMinPresentUs);
    if (wake <= now) return;
    const uint64_t us = wake - now;
    // Rounded down, so that the wait never overruns; the rest passes in the loop.
    if (us >= kTimerMinUs) yield(static_cast<double>(us / 1000 - 1));
  }

  void on_key(int usage, bool down, bool alt) {
    if (usage <= 0 || usage >= kUsbUsageCount) return;
    if (down && (usage == kUsbReturn || usage == kUsbKpEnter) && alt) {
      vex_web_toggle_fullscreen();
      swallowed_[usage] = true;
      return;
    }
    if (!down && swallowed_[usage]) {
      swallowed_[usage] = false;
      return;
    }
    if (usage == kUsbF12) {
      if (down) screenshot();
      return;
    }
    const Set1Key key = usb_to_set1(usage);
    if (key.code == 0 || held_[usage] == down) return;
    held_[usage] = down;
    key_event(key.code, key.extended, down);
  }

  // F12: the screen as a PNG download, numbered as the window numbers its files.
  void screenshot() {
    const std::string name = "vex-" + std::to_string(10000 + ++shots_).substr(1) + ".png";
    const std::string tmp = "/tmp/" + name;
    if (!write_screenshot(tmp)) return;
    std::FILE* f = std::fopen(tmp.c_str(), "rb");
    if (!f) return;
    static uint8_t png[1 << 20];
    const size_t n = std::fread(png, 1, sizeof png, f);
    std::fclose(f);
    std::remove(tmp.c_str());
    vex_web_download(png, static_cast<int>(n), name.c_str());
  }

  double start_us_ = 0;
  double last_yield_us_ = 0;
  bool present_pending_ = true;
  bool presented_ = false;
  uint64_t last_present_us_ = 0;
  bool held_[kUsbUsageCount] = {};
  bool swallowed_[kUsbUsageCount] = {};
  int shots_ = 0;
  std::unique_ptr<SpeakerSynth> synth_;
};

// The test mode: the headless machine, which shows its screen on the canvas whenever it
// hands the browser its turn, and takes the script's keys from the browser.
class WebTestMachine final : public HeadlessMachine {
 public:
  WebTestMachine(const MachineOptions& opts, Script* script, bool direct_keys)
      : HeadlessMachine(opts, script), direct_keys_(direct_keys) {
    started_us_ = wall_us();
    last_yield_us_ = started_us_;
  }

  void wait_us(uint64_t us) override {
    HeadlessMachine::wait_us(us);
    maybe_yield();
  }
  void wait_until_us(uint64_t deadline_us) override {
    HeadlessMachine::wait_until_us(deadline_us);
    maybe_yield();
  }
  void idle() override {
    HeadlessMachine::idle();
    maybe_yield();
  }

  // The key comes in through the page: the test presses it when the page asks for it.
  void script_key(uint8_t make_code, bool extended, bool down) override {
    if (direct_keys_) {
      HeadlessMachine::script_key(make_code, extended, down);
      return;
    }
    const std::string_view code = set1_to_dom_code(make_code, extended);
    if (code.empty()) {
      // A scan code no browser key sends (SC:N): the test cannot press it; the page says so.
      EM_ASM({ console.error('vex: test mode: no browser key sends scan code ' + $0); },
             make_code | (extended ? 0xE000 : 0));
      key_event(make_code, extended, down);
      return;
    }
    // The time the key takes to come is the test's, not the game's (the benchmark).
    const double before = wall_us();
    present();
    vex_web_expect_key(std::string(code).c_str(), down ? 1 : 0);
    for (;;) {
      const int k = next_key();
      if (k < 0) {
        vex_web_sleep(1);
        continue;
      }
      const Set1Key key = usb_to_set1(k & 0xFF);
      const bool key_down = (k & 0x100) != 0;
      if (key.code == make_code && key.extended == extended && key_down == down) break;
      EM_ASM(
          { console.error('vex: test mode: key ' + $0 + ' came in, not the key of the script'); },
          k);
    }
    vex_web_expect_key("", 0);
    last_yield_us_ = wall_us();
    yielded_us_ += last_yield_us_ - before;
    key_event(make_code, extended, down);
  }

  void file_written(const std::string&) const override { vex_web_persist(); }

  // The page's gamepad, as in the real-time page (the script's stick, once set, stands in).
  void game_port_state(uint8_t counts[4], uint8_t* buttons) const override {
    if (stick_emulated() || !read_pad(counts, buttons)) Machine::game_port_state(counts, buttons);
  }

  [[noreturn]] void quit(int status) override {
    present();
    vex_web_report(busy_ms(), static_cast<double>(frames_paced()), frame_ms_.data(),
                   static_cast<int>(frame_ms_.size()));
    HeadlessMachine::quit(status);
  }

 private:
  void present() {
    screen_rgba(*this, g_rgba);
    vex_web_present(g_rgba);
  }
  double busy_ms() const { return (wall_us() - started_us_ - yielded_us_) / 1000.0; }
  // After every wait: the busy time at the end of each frame, and the browser's turn.
  void maybe_yield() {
    while (frame_ms_.size() < frames_paced()) frame_ms_.push_back(busy_ms());
    // The clock is looked at every kYieldCheckWaits waits only: a sound burst is a run of
    // hundreds of short waits, and the browser's clock costs more than the game's work
    // between two of them.
    if (++waits_ % kYieldCheckWaits != 0) return;
    if (wall_us() - last_yield_us_ < kTestYieldUs) return;
    // The browser's turn, with the screen shown: no time of the game's.
    const double before = wall_us();
    present();
    vex_web_sleep(0);
    last_yield_us_ = wall_us();
    yielded_us_ += last_yield_us_ - before;
  }

  bool direct_keys_;
  double started_us_ = 0;
  double last_yield_us_ = 0;
  double yielded_us_ = 0;
  uint32_t waits_ = 0;
  std::vector<double> frame_ms_;
};

}  // namespace

std::unique_ptr<Machine> make_web_machine(const MachineOptions& opts, Script* script) {
  return std::make_unique<WebMachine>(opts, script);
}

std::unique_ptr<Machine> make_web_test_machine(const MachineOptions& opts, Script* script,
                                               bool direct_keys) {
  return std::make_unique<WebTestMachine>(opts, script, direct_keys);
}

}  // namespace vex

// The page's sound buffer asks for its next block; silence until the game's machine exists.
extern "C" EMSCRIPTEN_KEEPALIVE void vex_web_audio_fill(float* out, int n) {
  if (vex::g_web) {
    vex::g_web->audio_fill(out, n);
  } else {
    std::fill(out, out + n, 0.0f);
  }
}
