// Fuzz target: the player's settings file on any bytes. Whatever it holds, every setting
// taken is in its range, every warning is one line with no control byte, and settings
// written back into it read back as written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "vex/platform/machine/machine.h"
#include "vex/platform/machine/settings.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void check_taken(const vex::MachineOptions& o, const std::vector<std::string>& warnings) {
  check(o.scale >= 0 && o.scale <= 16);
  check(o.volume >= 0 && o.volume <= 100);
  check((o.window_w == 0) == (o.window_h == 0));
  check(o.window_w == 0 || (o.window_w >= 320 && o.window_w <= 16384));
  check(o.window_h == 0 || (o.window_h >= 240 && o.window_h <= 16384));
  for (const std::string& w : warnings)
    for (const char c : w) check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > vex::kSettingsMaxBytes) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  vex::MachineOptions o;
  std::vector<std::string> warnings;
  vex::apply_settings_text("vex.ini", text, &o, &warnings);
  check_taken(o, warnings);
  // What the window writes back is what the next start reads, whatever stood round it.
  const std::string back = vex::settings_with_changes(
      text,
      {{"window", "fullscreen", "yes"}, {"window", "width", "700"}, {"window", "height", "500"}});
  vex::MachineOptions b;
  warnings.clear();
  vex::apply_settings_text("vex.ini", back, &b, &warnings);
  check_taken(b, warnings);
  // They count, whatever stood round them.
  check(b.fullscreen && b.window_w == 700 && b.window_h == 500);
  return 0;
}
