// The program entry: the machine layer's options, the machine, then the game.
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "vex/game.h"
#include "vex/platform/machine/game_dirs.h"
#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/machine.h"
#include "vex/platform/machine/options.h"
#include "vex/platform/machine/output_file.h"
#include "vex/platform/machine/script.h"
#include "vex/platform/machine/sdl_machine.h"
#include "vex/platform/machine/settings.h"
#include "vex/platform/machine/wav_write.h"
#include "vex/shell/spine.h"
#include "vex/shell/trace.h"

namespace {
// The one game of the program, statically allocated.
vex::Game g_game;
vex::Script g_script;
vex::TraceSink g_trace;
vex::TraceSink g_objects;
vex::WavWriter g_wav;
}  // namespace

int main(int argc, char** argv) {
  vex::MachineOptions opts;
  switch (vex::parse_options(argc, argv, &opts)) {
    case vex::OptionsResult::Exit0:
      return 0;
    case vex::OptionsResult::Exit2:
      return 2;
    case vex::OptionsResult::Run:
      break;
  }
  if (!opts.headless) {
    // A window's run: the player's settings first, the command line again over them.
    std::vector<std::string> warnings;
    opts = vex::player_settings(&warnings);
    for (const std::string& w : warnings) std::fprintf(stderr, "vex: %s\n", w.c_str());
    vex::parse_options(argc, argv, &opts);
    // The installed game, started to play, keeps the player's files in the player's folder.
    std::string error;
    if (vex::player_start(opts) && !vex::installed_data_dir(vex::program_dir()).empty() &&
        !vex::enter_player_data_dir(&error))
      std::fprintf(stderr, "vex: %s; using the current directory\n", error.c_str());
  }
  vex::Script* script = nullptr;
  if (!opts.script_path.empty()) {
    std::string error;
    if (!vex::script_load(opts.script_path, &g_script, &error) ||
        !vex::script_check_outputs(g_script, opts.script_path, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 2;
    }
    script = &g_script;
  }
  // Everything the command line names is checked before a window opens or the game starts.
  // No output may overwrite the script it runs from.
  const vex::FileId script_file = vex::file_id(opts.script_path);
  const std::pair<const std::string*, const char*> outputs[] = {
      {&opts.trace_path, "trace file"},
      {&opts.objects_path, "world trace file"},
      {&opts.wav_path, "sound capture"}};
  for (const auto& [path, what] : outputs) {
    if (!path->empty() && vex::same_file(script_file, *path)) {
      std::fprintf(stderr, "vex: the %s '%s' is the script itself\n", what,
                   vex::script_quote(*path).c_str());
      return 2;
    }
  }
  // A trace that cannot be written is reported; the run goes on and ends with status 4.
  if (!opts.trace_path.empty())
    vex::trace_open(&g_trace, opts.trace_path, vex::trace_header(), "trace file");
  if (!opts.objects_path.empty())
    vex::trace_open(&g_objects, opts.objects_path, vex::objects_header(), "world trace file");
  if (!opts.wav_path.empty() && !g_wav.open(opts.wav_path))
    vex::output_failed("sound capture", opts.wav_path, g_wav.error_number());
  std::unique_ptr<vex::Machine> machine;
  if (opts.headless) {
    machine = std::make_unique<vex::HeadlessMachine>(opts, script);
  } else {
    machine = vex::make_sdl_machine(opts, script);
    if (!machine) return 1;
  }
  if (g_trace.out.file) g_game.trace = &g_trace;
  if (g_objects.out.file) g_game.objects = &g_objects;
  if (g_wav.is_open()) machine->capture_sound(&g_wav);
  g_game.m = machine.get();
  vex::game_main(g_game);
}
