/*
 * Models the PC hardware the game talks to: screen memory with four colours, timer, keyboard,
 * speaker, game port and files. The game writes pixels straight into screen, while the video
 * setters change only the colours that screen_rgb applies later. Timer values are worked out on
 * demand from the time since the last restart. Key events and repeats go through deliver to the
 * one installed handler, and frame_paced calls pump_input to keep repeats and the script moving.
 */
#include "vex/platform/machine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "vex/platform/script.h"

namespace vex {

Machine::Machine(const MachineOptions& opts) : opts_(opts) {}
Machine::~Machine() = default;

// ---- Video -------------------------------------------------------------------------------

void Machine::set_video_mode(uint8_t mode) {
  video_mode_ = mode;
  // A mode change blanks the screen and resets the colours, so a caller sets its palette
  // afterwards, as display_init does.
  std::memset(screen, 0, sizeof screen);
  // Mode 4 starts on the BIOS default palette: black, cyan, magenta, white in colour; with
  // the game's register writes it becomes black, cyan, red, light grey.
  rgb_[0] = {0, 0, 0};
  rgb_[1] = {0, 0xAA, 0xAA};
  rgb_[2] = {0xAA, 0, 0xAA};
  rgb_[3] = {0xAA, 0xAA, 0xAA};
}

void Machine::set_cga_registers(uint8_t mode_control, uint8_t colour_select) {
  cga_mode_control_ = mode_control;
  cga_colour_select_ = colour_select;
  // Mode 4 palettes: palette 0 is green/red/brown, palette 1 cyan/magenta/white. With the
  // colour burst off (mode control bit 2) a colour monitor shows the third palette: cyan,
  // red, white. Intensity (colour select bit 4) brightens colours 1..3.
  const bool burst_off = (mode_control & 0x04) != 0;
  const bool palette1 = (colour_select & 0x20) != 0;
  const bool bright = (colour_select & 0x10) != 0;
  const uint8_t base = bright ? 0x55 : 0;
  auto c = [&](bool r, bool g, bool b) {
    // With intensity a lit channel is 0xAA + 0x55 = 0xFF and an unlit one 0x55, so the sum fits a
    // byte.
    return Rgb{static_cast<uint8_t>((r ? 0xAA : 0) + base), static_cast<uint8_t>((g ? 0xAA : 0) + base),
               static_cast<uint8_t>((b ? 0xAA : 0) + base)};
  };
  const Rgb bg = ega_code_to_rgb(colour_select & 0x0F);
  rgb_[0] = bg;
  // The game's values 0x0E and 0x00 take this branch with base 0: cyan, red and light grey. It is
  // tested first, so the palette bit has no effect while the burst is off.
  if (burst_off) {
    rgb_[1] = c(false, true, true);
    rgb_[2] = c(true, false, false);
    rgb_[3] = c(true, true, true);
  } else if (palette1) {
    rgb_[1] = c(false, true, true);
    rgb_[2] = c(true, false, true);
    rgb_[3] = c(true, true, true);
  } else {
    rgb_[1] = c(false, true, false);
    rgb_[2] = c(true, false, false);
    rgb_[3] = bright ? Rgb{0xFF, 0xFF, 0x55} : Rgb{0xAA, 0x55, 0x00};
  }
}

Rgb Machine::ega_code_to_rgb(uint8_t code) {
  // 200-line modes decode the code the CGA way: bits 0-2 blue, green, red; bit 4 intensity;
  // code 6 (dark yellow) shows as brown.
  if ((code & 0x17) == 0x06) return {0xAA, 0x55, 0x00};
  // Code 0x04 gives red 0xAA with the rest 0; code 0x14 gives red 0xFF with green and blue 0x55.
  const uint8_t i = (code & 0x10) ? 0x55 : 0;
  return {static_cast<uint8_t>(((code & 4) ? 0xAA : 0) + i), static_cast<uint8_t>(((code & 2) ? 0xAA : 0) + i),
          static_cast<uint8_t>(((code & 1) ? 0xAA : 0) + i)};
}

void Machine::set_ega_palette(const uint8_t regs[17]) {
  if (!opts_.ega) return;
  // In mode 4 pixel values 0..3 select palette registers 0..3.
  for (int i = 0; i < 4; ++i) rgb_[i] = ega_code_to_rgb(regs[i]);
}

// Writes three bytes a pixel, top line first, so out must have room for 320 x 200 x 3 = 192,000
// bytes.
void Machine::screen_rgb(uint8_t* out) const {
  for (int y = 0; y < 200; ++y) {
    const uint8_t* row = screen + (y & 1) * kOddBank + (y >> 1) * 80;
    for (int x = 0; x < 320; ++x) {
      // The leftmost pixel is in the top two bits: x = 5 reads byte 1 with a shift of 4.
      const int v = (row[x >> 2] >> (6 - 2 * (x & 3))) & 3;
      const Rgb c = rgb_[v];
      *out++ = c.r;
      *out++ = c.g;
      *out++ = c.b;
    }
  }
}

// Asking uses up the change: the copy is updated, so a second call returns false until the pixels
// differ again. The first call returns true whatever the screen holds.
bool Machine::take_screen_change() {
  if (shown_valid_ && std::memcmp(shown_, screen, sizeof screen) == 0) return false;
  std::memcpy(shown_, screen, sizeof screen);
  shown_valid_ = true;
  return true;
}

// ---- Clock -------------------------------------------------------------------------------

static uint64_t counts_since(uint64_t from_us, uint64_t now_us) {
  // The difference is unsigned, so from_us must not be later than now_us. Multiplying before
  // dividing keeps the precision.
  return (now_us - from_us) * kPitHz / 1000000;
}

void Machine::pit0_restart() {
  const uint64_t now = now_us();
  // The ticks so far are added before the start time moves; in the other order they would be lost
  // and bios_ticks would fall back.
  ticks_at_restart_ = static_cast<uint32_t>(ticks_at_restart_ + counts_since(pit_restart_us_, now) / kBiosTickPeriodCounts);
  pit_restart_us_ = now;
}

uint16_t Machine::pit0_count() const {
  const uint64_t counts = counts_since(pit_restart_us_, now_us());
  // Counts down from 0xFFFF at the restart; a BIOS tick passes at every reload.
  return static_cast<uint16_t>(0xFFFF - (counts % 65536));
}

uint16_t Machine::bios_ticks() const {
  return static_cast<uint16_t>(ticks_at_restart_ + counts_since(pit_restart_us_, now_us()) / kBiosTickPeriodCounts);
}

void Machine::frame_paced() {
  ++frames_paced_;
  // Script commands waiting for this frame run now, before the end-of-frame keys are read.
  pump_input();
}

// ---- Keyboard ----------------------------------------------------------------------------

void Machine::install_keyboard_handler(ScanHandler handler, void* ctx) {
  handler_ = handler;
  handler_ctx_ = ctx;
}

void Machine::remove_keyboard_handler() {
  handler_ = nullptr;
  handler_ctx_ = nullptr;
}

void Machine::deliver(uint8_t byte) {
  // With no handler installed the byte is lost, as on the PC.
  if (handler_) handler_(handler_ctx_, byte);
}

void Machine::key_event(uint8_t make_code, bool extended, bool down) {
  make_code &= 0x7F;
  if (extended) deliver(0xE0);
  deliver(down ? make_code : static_cast<uint8_t>(make_code | 0x80));
  // Only the key pressed last repeats. Hold A, press B, release A: B goes on repeating, because
  // the release matches neither the stored code nor stops it.
  if (down) {
    repeat_code_ = make_code;
    repeat_extended_ = extended;
    next_repeat_us_ = now_us() + kTypematicDelayUs;
  } else if (repeat_code_ == make_code && repeat_extended_ == extended) {
    repeat_code_ = -1;
  }
}

void Machine::pump_input() {
  if (repeat_code_ >= 0) {
    const uint64_t now = now_us();
    // The due time advances by one period per repeat, not from now, so a late call delivers each
    // repeat that has fallen due.
    while (repeat_code_ >= 0 && now >= next_repeat_us_) {
      if (repeat_extended_) deliver(0xE0);
      deliver(static_cast<uint8_t>(repeat_code_));
      next_repeat_us_ += kTypematicPeriodUs;
    }
  }
  if (script_) {
    // A false return means the script is finished: it is dropped so it is not advanced again, and
    // a headless run ends with status 0.
    if (!script_advance(*script_, *this)) {
      script_ = nullptr;
      if (opts_.headless) quit(0);
    }
  }
}

// ---- Speaker -----------------------------------------------------------------------------

void Machine::speaker_divisor(uint16_t divisor) {
  divisor_ = divisor;
  on_speaker_change();
}

void Machine::speaker_gate(bool on) {
  gate_ = on;
  on_speaker_change();
}

uint32_t Machine::tone_hz() const {
  if (!gate_) return 0;
  // The timer chip treats divisor 0 as 65,536, which also avoids a division by zero here.
  const uint32_t d = divisor_ == 0 ? 65536u : divisor_;
  return kPitHz / d;
}

// ---- Game port ---------------------------------------------------------------------------

void Machine::game_port(uint16_t axes_us[4], uint8_t* buttons) const {
  for (int i = 0; i < 4; ++i) axes_us[i] = 0;
  *buttons = 0xF0;  // no button pressed
}

// ---- Files -------------------------------------------------------------------------------

bool Machine::valid_dos_name(const char* name) {
  if (!name) return false;
  int base = 0, ext = 0;
  bool dot = false;
  for (const char* p = name; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c == '.') {
      // A second dot or a leading one fails, as in A.B.C or .CFG; a trailing dot with no extension
      // passes.
      if (dot || base == 0) return false;
      dot = true;
      continue;
    }
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                    c == '-' || c == '$' || c == '~' || c == '!' || c == '#' || c == '&';
    // Slashes, backslashes, colons and spaces are not in the list, so a name cannot carry a
    // directory or drive.
    if (!ok) return false;
    if (dot) {
      if (++ext > 3) return false;
    } else if (++base > 8) {
      return false;
    }
  }
  return base > 0;
}

// Returns the bytes read, at most size, so a longer file is cut short without an error; -1 means a
// refused name or a failed open.
long Machine::read_file(const char* dos_name, uint8_t* buf, size_t size) const {
  if (!valid_dos_name(dos_name)) return -1;
  std::FILE* f = std::fopen(dos_name, "rb");
  if (!f) return -1;
  const size_t got = std::fread(buf, 1, size, f);
  std::fclose(f);
  return static_cast<long>(got);
}

bool Machine::write_file(const char* dos_name, const uint8_t* data, size_t size) const {
  if (!valid_dos_name(dos_name)) return false;
  // The data goes to a temporary name and replaces the old file only once fully written and
  // closed, so a failed write leaves the previous file in place.
  const std::string tmp = std::string(dos_name) + ".new";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size && std::fflush(f) == 0;
  // Closed even after a failed write, and checked too, since buffered data can still fail at this
  // point.
  const bool closed = std::fclose(f) == 0;
  if (!ok || !closed) {
    std::remove(tmp.c_str());
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(tmp, dos_name, ec);
  if (ec) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

// ---- End ---------------------------------------------------------------------------------

void Machine::quit(int status) {
  std::fflush(nullptr);
  // std::exit does not unwind the stack, so destructors of the callers' local objects do not run.
  std::exit(status);
}

}  // namespace vex

#include "vex/platform/png_write.h"

namespace vex {

bool Machine::write_screenshot(const std::string& path) const {
  const bool png = path.size() >= 4 && (path.compare(path.size() - 4, 4, ".png") == 0 ||
                                        path.compare(path.size() - 4, 4, ".PNG") == 0);
  if (png) {
    // Static keeps 192,000 bytes off the stack, but the buffer is shared, so two calls must not
    // overlap.
    static uint8_t rgb[320 * 200 * 3];
    screen_rgb(rgb);
    return write_png_rgb(path, 320, 200, rgb);
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // Other suffixes, .Png among them, get the raw screen memory, without colours.
  const bool ok = std::fwrite(screen, 1, sizeof screen, f) == sizeof screen;
  // fclose stands first so that it runs even when the write failed.
  return std::fclose(f) == 0 && ok;
}

}  // namespace vex
