#include "vex/platform/machine/machine.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "vex/platform/machine/dos_name.h"
#include "vex/platform/machine/output_file.h"
#include "vex/platform/machine/png_write.h"
#include "vex/platform/machine/script.h"
#include "vex/platform/machine/wav_write.h"

namespace vex {

Machine::Machine(const MachineOptions& opts) : opts_(opts) {}
Machine::~Machine() = default;

// ---- Video -------------------------------------------------------------------------------

void Machine::set_video_mode(uint8_t mode) {
  ++activity_;
  video_mode_ = mode;
  std::memset(screen, 0, sizeof screen);
  // The BIOS starts mode 4 with colour on, palette 1 and intensity (colour select 0x30):
  // black, light cyan, light magenta, white, until the game sets its own colours.
  set_cga_registers(0x0A, 0x30);
}

void Machine::set_cga_registers(uint8_t mode_control, uint8_t colour_select) {
  ++activity_;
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
    return Rgb{static_cast<uint8_t>((r ? 0xAA : 0) + base),
               static_cast<uint8_t>((g ? 0xAA : 0) + base),
               static_cast<uint8_t>((b ? 0xAA : 0) + base)};
  };
  // The background colour is an IRGB code: bit 3 is its intensity (bit 4 of an EGA code).
  const uint8_t bg_code =
      static_cast<uint8_t>((colour_select & 0x07) | ((colour_select & 0x08) ? 0x10 : 0));
  const Rgb bg = ega_code_to_rgb(bg_code);
  rgb_[0] = bg;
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
  const uint8_t i = (code & 0x10) ? 0x55 : 0;
  return {static_cast<uint8_t>(((code & 4) ? 0xAA : 0) + i),
          static_cast<uint8_t>(((code & 2) ? 0xAA : 0) + i),
          static_cast<uint8_t>(((code & 1) ? 0xAA : 0) + i)};
}

void Machine::set_ega_palette(const uint8_t regs[17]) {
  ++activity_;
  if (!opts_.ega) return;
  // In mode 4 pixel values 0..3 select palette registers 0..3.
  for (int i = 0; i < 4; ++i) rgb_[i] = ega_code_to_rgb(regs[i]);
}

void Machine::screen_rgb(uint8_t* out) const {
  for (int y = 0; y < 200; ++y) {
    const uint8_t* row = screen + (y & 1) * kOddBank + (y >> 1) * 80;
    for (int x = 0; x < 320; ++x) {
      const int v = (row[x >> 2] >> (6 - 2 * (x & 3))) & 3;
      const Rgb c = rgb_[v];
      *out++ = c.r;
      *out++ = c.g;
      *out++ = c.b;
    }
  }
}

void Machine::screen_argb(uint32_t* out, int pitch) const {
  uint32_t c[4];
  for (int i = 0; i < 4; ++i)
    c[i] = 0xFF000000u | (uint32_t{rgb_[i].r} << 16) | (uint32_t{rgb_[i].g} << 8) | rgb_[i].b;
  for (int y = 0; y < 200; ++y) {
    const uint8_t* row = screen + (y & 1) * kOddBank + (y >> 1) * 80;
    uint32_t* o = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) +
                                              static_cast<size_t>(y) * pitch);
    for (int x = 0; x < 80; ++x) {
      const uint8_t b = row[x];
      o[0] = c[b >> 6];
      o[1] = c[(b >> 4) & 3];
      o[2] = c[(b >> 2) & 3];
      o[3] = c[b & 3];
      o += 4;
    }
  }
}

bool Machine::take_screen_change() {
  // A palette change shows a new picture as much as a write to screen memory does.
  const bool same_colours = std::memcmp(shown_rgb_, rgb_, sizeof rgb_) == 0;
  if (shown_valid_ && same_colours && std::memcmp(shown_, screen, sizeof screen) == 0) return false;
  std::memcpy(shown_, screen, sizeof screen);
  std::memcpy(shown_rgb_, rgb_, sizeof rgb_);
  shown_valid_ = true;
  return true;
}

// ---- Clock -------------------------------------------------------------------------------

static uint64_t counts_since(uint64_t from_us, uint64_t now_us) {
  return (now_us - from_us) * kPitHz / 1000000;
}

void Machine::wait_until_us(uint64_t deadline_us) {
  const uint64_t now = now_us();
  if (deadline_us > now) wait_us(deadline_us - now);
}

void Machine::pit0_restart() {
  const uint64_t now = now_us();
  ticks_at_restart_ = static_cast<uint32_t>(ticks_at_restart_ + counts_since(pit_restart_us_, now) /
                                                                    kBiosTickPeriodCounts);
  pit_restart_us_ = now;
}

uint16_t Machine::pit0_count() const {
  const uint64_t counts = counts_since(pit_restart_us_, now_us());
  // Counts down from 0xFFFF at the restart; a BIOS tick passes at every reload.
  return static_cast<uint16_t>(0xFFFF - (counts % 65536));
}

uint16_t Machine::bios_ticks() const {
  return static_cast<uint16_t>(ticks_at_restart_ +
                               counts_since(pit_restart_us_, now_us()) / kBiosTickPeriodCounts);
}

void Machine::frame_paced() {
  ++frames_paced_;
  // Script commands waiting for this frame run now, before the end-of-frame keys are read.
  pump_input();
  look_point();  // the end-of-frame keys are read next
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
  ++activity_;
  // With no handler installed the byte is lost, as on the PC.
  if (handler_) handler_(handler_ctx_, byte);
}

void Machine::begin_wait() {
  in_wait_ = true;
  if (releases_pending_ == 0) return;
  for (int k = 0; k < 256; ++k) {
    // Held until the game has looked at its keys once since the press.
    if (!release_pending_[k] || pressed_at_look_[k] == look_serial_) continue;
    release_pending_[k] = false;
    --releases_pending_;
    if (k & 0x80) deliver(0xE0);
    deliver(static_cast<uint8_t>((k & 0x7F) | 0x80));
  }
}

void Machine::key_event(uint8_t make_code, bool extended, bool down) {
  make_code &= 0x7F;
  const int k = make_code | (extended ? 0x80 : 0);
  if (down) {
    if (release_pending_[k]) {  // a new press after a held-back release: release first
      release_pending_[k] = false;
      --releases_pending_;
      if (extended) deliver(0xE0);
      deliver(static_cast<uint8_t>(make_code | 0x80));
    }
    pressed_at_look_[k] = look_serial_;
  } else if (in_wait_ && pressed_at_look_[k] == look_serial_) {
    if (!release_pending_[k]) ++releases_pending_;
    release_pending_[k] = true;
    if (repeat_code_ == make_code && repeat_extended_ == extended) repeat_code_ = -1;
    return;
  }
  if (extended) deliver(0xE0);
  deliver(down ? make_code : static_cast<uint8_t>(make_code | 0x80));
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
    if (now >= next_repeat_us_) {
      if (repeat_extended_) deliver(0xE0);
      deliver(static_cast<uint8_t>(repeat_code_));
      next_repeat_us_ += kTypematicPeriodUs;
      // After a long stall the keyboard does not send a burst of the repeats it missed:
      // the next one comes a period from now.
      if (next_repeat_us_ <= now) next_repeat_us_ = now + kTypematicPeriodUs;
    }
  }
  if (script_) {
    // Most passes find the script still counting frames: nothing to advance (and, unlike a
    // timed wait, nothing read from the clock).
    const Script& s = *script_;
    if (s.counting_frames && frames_paced_ < s.until) return;
    if (!script_advance(*script_, *this)) {
      script_ = nullptr;
      if (opts_.headless) quit(0);
    }
  }
}

uint64_t Machine::next_input_due() const {
  uint64_t due = repeat_code_ >= 0 ? next_repeat_us_ : kNothingDue;
  if (script_ && script_->next < script_->commands.size()) {
    const ScriptCommand& c = script_->commands[script_->next];
    if (c.op == ScriptOp::Wait && script_->waiting && script_->until < due) due = script_->until;
  }
  return due;
}

void Machine::watch_state(const void* state, size_t size) {
  watched_ = static_cast<const uint8_t*>(state);
  watched_size_ = size;
  snapshot_ = std::make_unique<uint8_t[]>(size + sizeof screen);
  activity_at_idle_ = ~uint64_t{0};
}

bool Machine::idle_settled() {
  // The pass from the previous idle() to this one started from the memory kept then. If it
  // got no input (during that idle() either) and looked at nothing outside, it was a function
  // of that memory alone; if it also left the memory as it found it, every further pass would
  // do just the same.
  const bool quiet = activity_ == activity_at_idle_ && releases_pending_ == 0;
  activity_at_idle_ = activity_;
  if (!watched_) return false;
  uint8_t* kept_state = snapshot_.get();
  uint8_t* kept_screen = kept_state + watched_size_;
  if (quiet && std::memcmp(kept_state, watched_, watched_size_) == 0 &&
      std::memcmp(kept_screen, screen, sizeof screen) == 0)
    return true;
  std::memcpy(kept_state, watched_, watched_size_);
  std::memcpy(kept_screen, screen, sizeof screen);
  return false;
}

// ---- Speaker -----------------------------------------------------------------------------

void Machine::speaker_gate(bool on) {
  ++activity_;
  gate_ = on;
  on_speaker_change(false);
}

uint32_t Machine::tone_hz() const {
  if (!gate_) return 0;
  const uint32_t d = divisor_ == 0 ? 65536u : divisor_;
  return kPitHz / d;
}

// ---- Game port ---------------------------------------------------------------------------

void Machine::game_port_state(uint8_t counts[4], uint8_t* buttons) const {
  for (int i = 0; i < 4; ++i) counts[i] = stick_counts_[i];
  *buttons = stick_buttons_;
}

void Machine::game_port_trigger() {
  ++activity_;
  uint8_t buttons = 0;
  game_port_state(port_counts_, &buttons);
  port_reads_ = 0;
}

uint8_t Machine::game_port_read() {
  ++activity_;
  uint8_t counts[4];
  uint8_t buttons = 0xF0;
  game_port_state(counts, &buttons);
  uint8_t status = static_cast<uint8_t>(buttons & 0xF0);
  for (int i = 0; i < 4; ++i)
    if (port_counts_[i] == 255 || port_reads_ < port_counts_[i])
      status = static_cast<uint8_t>(status | (1u << i));
  if (port_reads_ < 0xFFFF) ++port_reads_;
  return status;
}

void Machine::set_stick(uint8_t x, uint8_t y) {
  ++activity_;
  stick_counts_[0] = x > 254 ? 254 : x;
  stick_counts_[1] = y > 254 ? 254 : y;
  stick_emulated_ = true;
}

void Machine::detach_stick() {
  ++activity_;
  for (uint8_t& c : stick_counts_) c = 255;
  stick_buttons_ = 0xF0;
  stick_emulated_ = true;
}

void Machine::set_stick_button(int button, bool down) {
  ++activity_;
  if (button != 1 && button != 2) return;
  const uint8_t bit = button == 1 ? 0x10 : 0x20;
  stick_buttons_ = static_cast<uint8_t>(down ? stick_buttons_ & ~bit : stick_buttons_ | bit);
  stick_emulated_ = true;
}

// ---- Files -------------------------------------------------------------------------------

bool Machine::dos_host_name(const char* name, std::string* host) {
  return vex::dos_host_name(name, host);
}

bool Machine::valid_dos_name(const char* name) {
  std::string host;
  return dos_host_name(name, &host);
}

long Machine::read_file(const char* dos_name, uint8_t* buf, size_t size) const {
  ++activity_;
  std::string host;
  if (!dos_host_name(dos_name, &host)) return -1;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(host, ec)) return -1;
  std::FILE* f = std::fopen(host.c_str(), "rb");
  if (!f) return -1;
  const size_t got = std::fread(buf, 1, size, f);
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  return failed ? -1 : static_cast<long>(got);
}

namespace {

bool write_all(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool Machine::write_file(const char* dos_name, const uint8_t* data, size_t size) const {
  ++activity_;
  std::string host;
  if (!dos_host_name(dos_name, &host)) return false;
  // The new contents go to a name no DOS name can reach, and replace the file only once
  // they are on the disk whole. Whatever stands at the temporary name (a file left by a
  // crash, a link or a FIFO planted there) is removed, not opened; the file is then created
  // afresh, refusing a link or anything that appeared at the name in between.
  const std::string tmp = host + ".new";
  if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) return false;
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = write_all(fd, data, size) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  // rename() replaces a link at the target name itself; it never writes through it.
  if (!ok || !closed || ::rename(tmp.c_str(), host.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  // Make the rename itself last through a power cut. Some file systems cannot sync a
  // directory; the file is in place either way.
  const int dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  file_written(host);
  return true;
}

// ---- End ---------------------------------------------------------------------------------

void Machine::quit(int status) {
  finish_sound();
  if (wav && !wav->close()) output_failed("sound capture", wav->path(), wav->error_number());
  // Outputs that fail on their last flush still turn a clean end into status 4.
  output_close_all();
  std::fflush(nullptr);
  std::exit(output_status(status));
}

}  // namespace vex

namespace vex {

static bool is_png_name(const std::string& path) {
  if (path.size() < 4) return false;
  std::string ext = path.substr(path.size() - 4);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".png";
}

bool Machine::write_screenshot(const std::string& path) const {
  if (is_png_name(path)) {
    std::vector<uint8_t> rgb(320 * 200 * 3);
    screen_rgb(rgb.data());
    errno = 0;
    if (write_png_rgb(path, 320, 200, rgb.data())) return true;
    output_failed("screenshot", path, errno);
    return false;
  }
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    output_failed("screenshot", path, errno);
    return false;
  }
  errno = 0;
  const bool ok = std::fwrite(screen, 1, sizeof screen, f) == sizeof screen && std::fflush(f) == 0;
  const int err = errno;
  if (std::fclose(f) == 0 && ok) return true;
  // No empty or cut-short picture is left behind.
  remove_partial(path);
  output_failed("screenshot", path, err ? err : errno);
  return false;
}

std::string Machine::save_numbered_screenshot() const {
  std::vector<uint8_t> rgb(320 * 200 * 3);
  screen_rgb(rgb.data());
  for (int n = 1; n <= 9999; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "vex-%04d.png", n);
    // Created exclusively: a file of that name, however it got there, is left alone.
    switch (write_png_rgb_new(name, 320, 200, rgb.data())) {
      case PngWrite::Written:
        return name;
      case PngWrite::Exists:
        continue;
      case PngWrite::Failed:
        return {};
    }
  }
  return {};
}

}  // namespace vex
