// The web page's program entry: the machine layer's options (the page passes them), the
// launcher's title picture, then the game, as the launcher and vex do on the desktop.
//
//   --title        show the launcher's title picture first
//   --direct-keys  in the test mode, the script's keys go straight to the game, as in the
//                  native headless run, and not through the browser's key events (the
//                  frame-time benchmark: no turn of the browser's between the frames it times)
//
// The page's own options go first, in any order.
// Everything else is as for vex. --headless selects the page's test mode (the virtual clock).
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "launcher/launcher.h"
#include "vex/game.h"
#include "vex/platform/machine/machine.h"
#include "vex/platform/machine/options.h"
#include "vex/platform/machine/output_file.h"
#include "vex/platform/machine/script.h"
#include "vex/platform/machine/wav_write.h"
#include "vex/platform/machine/web_machine.h"
#include "vex/shell/spine.h"
#include "vex/shell/trace.h"

namespace {

vex::Game g_game;
vex::Script g_script;
vex::TraceSink g_trace;
vex::TraceSink g_objects;
vex::WavWriter g_wav;
launcher::Launcher g_launcher;

// As long as the launcher holds its title, unless a key is pressed.
constexpr uint64_t kTitleHoldUs = 1500000;
constexpr uint64_t kTitlePollUs = 10000;

// The launcher's pictures are in the page's program folder.
constexpr const char* kPictureDir = "/vex";

void show_title(vex::Machine& m) {
  launcher::Launcher& l = g_launcher;
  l.home_dir = kPictureDir;
  launcher::launcher_start(l, m);
  launcher::show_picture(m, l.title);
  const uint64_t until = m.now_us() + kTitleHoldUs;
  while (m.now_us() < until && l.keys_waiting == 0) m.wait_us(kTitlePollUs);
  m.remove_keyboard_handler();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  bool title = false;
  bool direct_keys = false;
  while (args.size() > 1) {
    if (std::strcmp(args[1], "--title") == 0) {
      title = true;
    } else if (std::strcmp(args[1], "--direct-keys") == 0) {
      direct_keys = true;
    } else {
      break;
    }
    args.erase(args.begin() + 1);
  }
  vex::MachineOptions opts;
  switch (vex::parse_options(static_cast<int>(args.size()), args.data(), &opts)) {
    case vex::OptionsResult::Exit0:
      return 0;
    case vex::OptionsResult::Exit2:
      return 2;
    case vex::OptionsResult::Run:
      break;
  }
  vex::Script* script = nullptr;
  if (!opts.script_path.empty()) {
    std::string error;
    if (!vex::script_load(opts.script_path, &g_script, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    script = &g_script;
  }
  if (!opts.trace_path.empty())
    vex::trace_open(&g_trace, opts.trace_path, vex::trace_header(), "trace file");
  if (!opts.objects_path.empty())
    vex::trace_open(&g_objects, opts.objects_path, vex::objects_header(), "world trace file");
  if (!opts.wav_path.empty() && !g_wav.open(opts.wav_path))
    vex::output_failed("sound capture", opts.wav_path, g_wav.error_number());
  std::unique_ptr<vex::Machine> machine =
      opts.headless ? vex::make_web_test_machine(opts, script, direct_keys)
                    : vex::make_web_machine(opts, script);
  if (g_trace.out.file) g_game.trace = &g_trace;
  if (g_objects.out.file) g_game.objects = &g_objects;
  if (g_wav.is_open()) machine->capture_sound(&g_wav);
  if (title) show_title(*machine);
  g_game.m = machine.get();
  vex::game_main(g_game);
}
