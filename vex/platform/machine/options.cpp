/*
 * Turns the command line into fields of a MachineOptions and tells the caller whether to run or to
 * end with status 0 or 2. A single pass goes left to right and writes each accepted value straight
 * into the caller's struct, so a repeated option keeps its last value and an option not given
 * leaves its field as it was. The first bad argument, or a request for the help or version text,
 * ends the pass at once. Messages about bad input go to stderr, requested text to stdout.
 */
#include "vex/platform/machine/options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vex/platform/machine/machine.h"
#include "vex/platform/machine/script.h"

namespace vex {

#ifndef VEX_VERSION
// Used only when the build does not define VEX_VERSION itself.
#define VEX_VERSION "0.1.0"
#endif

const char* usage_text() {
  return "usage: vex [--headless] [--script FILE] [--trace FILE] [--objects FILE]\n"
         "           [--wav FILE] [--adapter cga|ega] [--scale N] [--fullscreen]\n"
         "           [--volume N] [--help] [--version]\n"
         "\n"
         "  --headless         run without a window or sound, on a virtual clock\n"
         "  --script FILE      take keyboard input from an input script\n"
         "  --trace FILE       write the flight-data trace (CSV)\n"
         "  --objects FILE     write the world trace: every object slot every frame (CSV)\n"
         "  --wav FILE         write what the speaker plays (WAV, mono, 16-bit, 48 kHz)\n"
         "  --adapter cga|ega  the display adapter the game finds (default ega)\n"
         "  --scale N          window size as a whole multiple (default: largest that fits)\n"
         "  --fullscreen       start in fullscreen (Alt+Enter toggles)\n"
         "  --volume N         speaker volume, 0 to 100 (default 50)\n"
         "  --help             show this text\n"
         "  --version          show the version\n"
         "\n"
         "In a window the player's settings are read first from\n"
         "${XDG_CONFIG_HOME:-~/.config}/vex/vex.ini; these options win over them.\n"
         "Keys, scripts, traces, settings and exit statuses: man 6 vex\n";
}

// On Exit0 or Exit2, opts may already hold the options that came before the stopping point, so use
// it only after Run.
OptionsResult parse_options(int argc, char** argv, MachineOptions* opts) {
  // Returns the result as well as printing, so each error branch can report and leave in one
  // statement.
  auto bad = [](const std::string& what) {
    std::fprintf(stderr, "vex: %s (try 'vex --help')\n", what.c_str());
    return OptionsResult::Exit2;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // What the command line held, as a message may quote it: never raw control bytes.
    const std::string qa = script_quote(a);
    // Advancing i here makes the loop skip the consumed argument. It is taken whatever it looks
    // like, even with a leading dash. At the end of argv, i and *out stay untouched.
    auto value = [&](std::string* out) {
      if (i + 1 >= argc) return false;
      *out = argv[++i];
      return true;
    };
    if (a == "--headless") {
      opts->headless = true;
    } else if (a == "--fullscreen") {
      opts->fullscreen = true;
    } else if (a == "--help") {
      std::fputs(usage_text(), stdout);
      return OptionsResult::Exit0;
    } else if (a == "--version") {
      std::printf("vex %s\n", VEX_VERSION);
      return OptionsResult::Exit0;
    } else if (a == "--script" || a == "--trace" || a == "--objects" || a == "--wav") {
      std::string v;
      // An empty name, as in --trace "", is refused just like a missing one.
      if (!value(&v) || v.empty()) return bad("option '" + qa + "' needs a file name");
      (a == "--script"    ? opts->script_path
       : a == "--trace"   ? opts->trace_path
       : a == "--objects" ? opts->objects_path
                          : opts->wav_path) = v;
    } else if (a == "--adapter") {
      std::string v;
      if (!value(&v)) return bad("option '--adapter' needs 'cga' or 'ega'");
      if (v == "cga") {
        opts->ega = false;
      } else if (v == "ega") {
        opts->ega = true;
      } else {
        return bad("bad adapter '" + script_quote(v) + "' (use 'cga' or 'ega')");
      }
    } else if (a == "--scale" || a == "--volume") {
      const bool scale = a == "--scale";
      std::string v;
      if (!value(&v)) return bad("option '" + qa + "' needs a number");
      // strtol sets errno on overflow but never clears it, so an older error would otherwise
      // reject a good number.
      errno = 0;
      char* end = nullptr;
      const long n = std::strtol(v.c_str(), &end, 10);
      const long lo = scale ? 1 : 0, hi = scale ? 16 : 100;
      // The end tests refuse text without digits and trailing characters, as in "3x". For --volume
      // 101, n is above hi = 100 and the message reads "bad volume '101' (0 to 100)", substr(2)
      // having dropped the dashes.
      if (errno || end == v.c_str() || *end || n < lo || n > hi)
        return bad("bad " + a.substr(2) + " '" + script_quote(v) + "' (" + std::to_string(lo) +
                   " to " + std::to_string(hi) + ")");
      (scale ? opts->scale : opts->volume) = static_cast<int>(n);
      // Given here, they win over the settings file's window size and mute.
      if (scale) opts->window_w = opts->window_h = 0;
      // This holds for --volume 0 too: mute is cleared and the level itself is zero.
      if (!scale) opts->mute = false;
    } else if (a.empty() || a[0] != '-') {
      return bad("unexpected argument '" + qa + "' (vex takes options only)");
    } else {
      return bad("unknown option '" + qa + "'");
    }
  }
  return OptionsResult::Run;
}

}  // namespace vex
