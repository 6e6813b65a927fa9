// The machine: everything the game expects of the PC it runs on, as one small interface.
//
// The game talks to "hardware" only through this: CGA screen memory, the mode and palette
// services, keyboard bytes as set-1 scan codes delivered to the handler the game installs,
// a microsecond clock from which the BIOS tick count and the interval timer's channel 0 are
// derived, the speaker (channel-2 divisor and gate), the game port, files in the game
// directory by their DOS names, and the end of the program.
//
// Two backends implement the virtual parts: SDL2 (a window, audio) and headless (a virtual
// clock that moves only while the game waits). Every wait of the game goes through
// wait_us() or idle(): both deliver pending input, show the screen when it has changed, and
// sleep instead of spinning.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vex/platform/machine/script.h"

namespace vex {

struct Script;    // input script (script.h)
class WavWriter;  // sound capture (wav_write.h)

// CGA screen memory: even bank at 0, odd bank at 0x2000 (8,000 bytes used of each 8,192).
constexpr int kScreenBytes = 16384;
constexpr int kOddBank = 0x2000;
constexpr int kBankBytes = 8000;

// Clock rates the game's timing rules are written against.
constexpr uint32_t kPitHz = 1193182;               // interval timer input clock
constexpr uint32_t kBiosTickPeriodCounts = 65536;  // one BIOS tick = one full channel-0 count

struct Rgb {
  uint8_t r, g, b;
};

// Keyboard handler the game installs (the interrupt handler of the PC): gets every byte.
using ScanHandler = void (*)(void* ctx, uint8_t byte);

// A host key that reaches the game as another key (the player's settings, [keys]).
struct KeyRemap {
  ScriptKey host;  // the key pressed, by its place on the PC keyboard
  ScriptKey game;  // the key the game gets
};

// Options of the machine layer (command line; see options.h), over the player's settings
// (settings.h) in a window.
struct MachineOptions {
  bool headless = false;
  bool ega = true;  // --adapter: which adapter the display detection finds
  int scale = 0;    // 0: largest whole scale that fits
  bool fullscreen = false;
  std::string script_path;   // --script
  std::string trace_path;    // --trace
  std::string objects_path;  // --objects: the world trace
  std::string wav_path;      // --wav
  int volume = 50;           // --volume, 0..100
  // From the player's settings only (never on the command line of an automated run):
  int window_w = 0, window_h = 0;  // the window's last size; 0: from the scale
  bool mute = false;               // the window's sound device gets silence
  std::vector<KeyRemap> key_map;   // host keys sent to the game as other keys
  std::string settings_path;       // where the window writes changed settings; empty: nowhere
};

class Machine {
 public:
  explicit Machine(const MachineOptions& opts);
  virtual ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  const MachineOptions& options() const { return opts_; }

  // ---- Screen memory and video services -------------------------------------------------
  uint8_t screen[kScreenBytes] = {};

  // BIOS set-mode: 4 = 320x200 four colours, 3 = 80x25 text. Setting a mode clears memory.
  void set_video_mode(uint8_t mode);
  uint8_t video_mode() const { return video_mode_; }
  // CGA registers: mode control (port 0x3D8) and colour select (port 0x3D9).
  void set_cga_registers(uint8_t mode_control, uint8_t colour_select);
  // "EGA present?" as the alternate-select BIOS call answers it.
  bool ega_present() const { return opts_.ega; }
  // EGA palette registers 0..15 and the border (17 bytes, 6-bit colour codes).
  void set_ega_palette(const uint8_t regs[17]);
  // The colours pixel values 0..3 show right now.
  Rgb colour(int pixel_value) const { return rgb_[pixel_value & 3]; }
  // Decoding of a 6-bit EGA colour code in a 200-line mode (the CGA way).
  static Rgb ega_code_to_rgb(uint8_t code);

  // ---- Clock -----------------------------------------------------------------------------
  // Microseconds since the machine started (virtual when headless).
  virtual uint64_t now_us() const = 0;
  // Interval timer channel 0: reprogrammed with a full count (65,536) in rate-generator mode.
  // Restarts the count now; the BIOS tick keeps its rate but its phase follows the restart.
  void pit0_restart();
  // Latch and read channel 0's current count (counts down from 0xFFFF, wrapping).
  uint16_t pit0_count() const;
  // BIOS time-of-day tick count, low word (18.2065 Hz).
  uint16_t bios_ticks() const;

  // ---- Waiting ---------------------------------------------------------------------------
  // Let `us` microseconds pass: input is delivered, the screen shown if changed, the process
  // sleeps. Headless: the virtual clock advances exactly `us`.
  virtual void wait_us(uint64_t us) = 0;
  // Let the time pass until the clock reads `deadline_us` (nothing when it already has): the
  // same as reading now_us() and waiting the difference, in one call, for loops that keep to
  // their own deadlines.
  virtual void wait_until_us(uint64_t deadline_us);
  // One pass of a wait loop that polls the key-state table (menus, Enter waits, dialogs):
  // the code between two calls is the loop's body, run again after each pass. Headless: 1 ms
  // of virtual time. Once a pass has changed nothing (see watch_state) the loop is known to
  // do nothing more until the next input: the headless clock then jumps to the next key
  // repeat or script command, and the window sleeps until then or the next event.
  virtual void idle() = 0;
  // The memory the game's wait loops work on (the game state). A pass of a wait loop that
  // leaves it and the screen as they were, and meanwhile gets no input, reads no clock, game
  // port or file and makes no sound, would do the same again on every pass until an input
  // comes. With nothing watched every pass is run.
  void watch_state(const void* state, size_t size);
  // Called by the frame pacing once per paced frame (the script's `frames N` counts these).
  void frame_paced();
  uint64_t frames_paced() const { return frames_paced_; }

  // ---- Keyboard --------------------------------------------------------------------------
  void install_keyboard_handler(ScanHandler handler, void* ctx);
  void remove_keyboard_handler();
  // A key went down or up, by set-1 make code (extended keys: `extended` true, sent with
  // the 0xE0 prefix). Used by backends and the input script; handles typematic repeat.
  void key_event(uint8_t make_code, bool extended, bool down);
  // A key of an input script's `down` or `up` (and so of `tap`). Normally key_event() at
  // once; the web page's test mode has the same key come in as a real browser key event.
  virtual void script_key(uint8_t make_code, bool extended, bool down) {
    key_event(make_code, extended, down);
  }

  // ---- Speaker ---------------------------------------------------------------------------
  // Channel-2 divisor (0 means 65,536) and the speaker gate (port 0x61 bits 0 and 1).
  void speaker_divisor(uint16_t divisor) {
    ++activity_;
    divisor_ = divisor;
    const bool restart = restart_pending_;
    restart_pending_ = false;
    on_speaker_change(restart);
  }
  void speaker_gate(bool on);
  // Channel 2's mode written as a square wave (control word 0xB6 to port 0x43): the next
  // divisor starts a new cycle.
  void speaker_square_wave() { restart_pending_ = true; }
  uint16_t speaker_divisor() const { return divisor_; }
  bool speaker_on() const { return gate_; }
  // The tone sounding now in Hz (1193182 / divisor, rounded down), 0 when off.
  uint32_t tone_hz() const;

  // ---- Game port -------------------------------------------------------------------------
  // Port 0x201. A write fires the four one-shots (stick one X, Y; stick two X, Y). A read
  // shows in bits 0..3 which one-shots still run and in bits 4..7 the buttons (0 while
  // pressed). The machine measures the one-shots in reads rather than time: an axis whose
  // count is N reads 1 for the first N reads after the trigger, so a loop of 255 reads counts
  // exactly N; an axis with no stick (count 255) never ends within such a loop.
  void game_port_trigger();
  uint8_t game_port_read();
  // The emulated stick one (input script, tests): counts 0..254 per axis, centre 128.
  // Once set, it stands in for any real controller.
  void set_stick(uint8_t x, uint8_t y);
  void detach_stick();  // every axis reads 255
  // Button 1 or 2 of stick one (status bits 4 and 5).
  void set_stick_button(int button, bool down);

  // ---- Files in the game directory ---------------------------------------------------------
  // Names are DOS names (8.3, letters, digits and a few marks); anything else is refused.
  // Blanks at the end of the name or the extension are padding ("GAME    .DAT" is GAME.DAT);
  // the file on disk has the upper-case name, as DOS would create it.
  static bool valid_dos_name(const char* name);
  // The host file name of a DOS name; false when the name is refused (a blank inside a
  // part, a part too long, a mark DOS or the host would not take, a device name).
  static bool dos_host_name(const char* dos_name, std::string* host);
  // Reads up to `size` bytes; returns the number read, or -1 when the file cannot be opened
  // or read.
  long read_file(const char* dos_name, uint8_t* buf, size_t size) const;
  // Writes the whole file safely: a new file is written and renamed over the old one, so a
  // failed write never destroys the previous file.
  bool write_file(const char* dos_name, const uint8_t* data, size_t size) const;
  // Told after every file write_file() put in place (the web page stores it for good).
  virtual void file_written(const std::string& /*host_name*/) const {}

  // ---- Program end -------------------------------------------------------------------------
  // Ends the program with the exit status (closing the window, the end of a headless script,
  // the game's own quit).
  [[noreturn]] virtual void quit(int status);

  // ---- Automation ------------------------------------------------------------------------
  // Writes the screen: a ".png" name gives a 320x200 PNG in the current colours, any other
  // name the raw 16,384 bytes of screen memory.
  bool write_screenshot(const std::string& path) const;
  // The 320x200 picture as RGB triples in the current colours (for PNG and presentation).
  void screen_rgb(uint8_t* out_rgb) const;
  // The same as 0xAARRGGBB pixels, `pitch` bytes from one row to the next (for a texture).
  void screen_argb(uint32_t* out, int pitch) const;
  // Writes a PNG screenshot under the first free name "vex-0001.png", "vex-0002.png", ...
  // in the working directory (an existing file is never overwritten). Returns the name, or
  // an empty string when none could be written.
  std::string save_numbered_screenshot() const;

  // --wav: from now on, what the speaker plays goes into the open file `out`, which the
  // machine closes when the program ends (a failed write ends the run with status 4).
  virtual void capture_sound(WavWriter* out) { wav = out; }
  WavWriter* wav = nullptr;

 protected:
  // Backends call this at every wait: delivers repeats and script commands due by now.
  void pump_input();
  // Backends call these around every wait_us() and idle(). The game looks at its keys at
  // two kinds of places: after each paced frame (the end-of-frame keys) and between the
  // passes of a wait loop. A key released before any such place came after its press reads
  // as down until the first wait after the next one, so that every press is seen, however
  // short the tap and whichever of the frame's waits it fell in.
  void begin_wait();
  // Backends call this as an idle() pass begins: the loop has looked at its keys.
  void look_point() { ++look_serial_; }
  void end_wait() { in_wait_ = false; }
  struct WaitScope {
    explicit WaitScope(Machine& m) : m_(m) { m_.begin_wait(); }
    ~WaitScope() { m_.end_wait(); }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
    Machine& m_;
  };
  // True while an input script still has commands to run.
  bool script_running() const { return script_ != nullptr; }
  // True while a held key is repeating.
  bool key_repeating() const { return repeat_code_ >= 0; }
  // The machine time of the next key repeat or script command that waits for a time; ~0
  // when none is due (a script waiting for frames waits for the game, not the clock).
  uint64_t next_input_due() const;
  static constexpr uint64_t kNothingDue = ~uint64_t{0};
  // True when no pump_input() from now up to the machine time `t`, nor the start of a wait,
  // would deliver anything or run a script command: no held-back release, no key repeat due
  // by `t`, and the script (if any) waiting for a later frame or a time after `t`.
  // Inline: it is the whole of a noise pass's wait.
  bool input_quiet_through(uint64_t t) const {
    if (releases_pending_ != 0) return false;
    if (repeat_code_ >= 0 && next_repeat_us_ <= t) return false;
    if (!script_) return true;
    // A script that has returned from script_advance() waits in a Frames or a Wait command.
    if (!script_->waiting) return false;
    if (script_->counting_frames) return frames_paced_ < script_->until;
    return t < script_->until;
  }
  // Called at the start of every idle(): true when the pass since the previous idle() was
  // a fixed point of its loop (see watch_state), so that passes may go by at once until the
  // next input.
  bool idle_settled();
  // idle(): `n` passes go by at once (each pass is a look of its own).
  void skip_waits(uint64_t n) { look_serial_ += n; }
  // The game looked at something outside its state (a clock, the game port, a file); reads
  // the machine makes itself during a wait do not count.
  void note_game_read() const {
    if (!in_wait_) ++activity_;
  }
  // Backends hear of every speaker change here (time-stamped for the synthesiser); `restart`
  // when the channel's mode was written before this divisor.
  virtual void on_speaker_change(bool /*restart*/) {}
  // Backends call this before the program ends: the sound capture gets its last samples.
  virtual void finish_sound() {}
  // True when the screen memory or the colours differ from what was last shown; remembers
  // them as shown.
  bool take_screen_change();
  // The game port's present one-shot counts (255: no stick on that axis) and button bits.
  // Backends with real controllers override it; the emulated stick wins once set.
  virtual void game_port_state(uint8_t counts[4], uint8_t* buttons) const;
  bool stick_emulated() const { return stick_emulated_; }

  MachineOptions opts_;
  Script* script_ = nullptr;

 private:
  void deliver(uint8_t byte);

  uint8_t video_mode_ = 3;
  uint8_t cga_mode_control_ = 0;
  uint8_t cga_colour_select_ = 0;
  Rgb rgb_[4] = {{0, 0, 0}, {0, 0xAA, 0xAA}, {0xAA, 0, 0}, {0xAA, 0xAA, 0xAA}};

  uint64_t pit_restart_us_ = 0;
  uint32_t ticks_at_restart_ = 0;

  uint64_t frames_paced_ = 0;

  ScanHandler handler_ = nullptr;
  void* handler_ctx_ = nullptr;
  // Short taps: the look period in which each key (make code + 128 if extended) last went
  // down, and the releases held back until a wait after the next look.
  uint64_t look_serial_ = 1;
  bool in_wait_ = false;
  uint64_t pressed_at_look_[256] = {};
  bool release_pending_[256] = {};
  int releases_pending_ = 0;  // how many of release_pending_ are set
  // Everything the game's loops can notice besides their own memory: input bytes, clock,
  // port and file reads, sounds. Counted, so that an idle pass can tell whether any happened.
  mutable uint64_t activity_ = 0;
  uint64_t activity_at_idle_ = ~uint64_t{0};
  const uint8_t* watched_ = nullptr;
  size_t watched_size_ = 0;
  std::unique_ptr<uint8_t[]> snapshot_;  // the watched memory, then the screen, at the last idle
  // Typematic: the last key pressed repeats while held.
  int repeat_code_ = -1;
  bool repeat_extended_ = false;
  uint64_t next_repeat_us_ = 0;

  uint16_t divisor_ = 0;
  bool gate_ = false;
  bool restart_pending_ = false;

  uint8_t stick_counts_[4] = {255, 255, 255, 255};
  uint8_t stick_buttons_ = 0xF0;
  bool stick_emulated_ = false;
  uint8_t port_counts_[4] = {};  // the counts latched at the last trigger
  int port_reads_ = 0;           // reads since the last trigger

  uint8_t shown_[kScreenBytes] = {};
  Rgb shown_rgb_[4] = {};
  bool shown_valid_ = false;
};

// Typematic timings of a PC keyboard.
constexpr uint64_t kTypematicDelayUs = 500000;
constexpr uint64_t kTypematicPeriodUs = 100000;

}  // namespace vex
