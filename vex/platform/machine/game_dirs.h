// Where an installed game keeps its files. Installed, the programs stand in PREFIX/games
// and the launcher's pictures in PREFIX/share/games/vex; the player's saves, demos and list
// files go in ${XDG_DATA_HOME:-~/.local/share}/vex, never in a system folder. A program
// run from anywhere else (the build folder, a game directory made by run.sh) uses its
// working directory as its game directory, as it always has.
#pragma once

#include <string>

#include "vex/platform/machine/machine.h"

namespace vex {

// The folder of the running program ("" when the system does not say).
std::string program_dir();
// The installed game's data folder for a program in `dir` (dir/../share/games/vex), or ""
// when there is none: then the program is not installed.
std::string installed_data_dir(const std::string& dir);
// The player's game directory: $XDG_DATA_HOME/vex, else ~/.local/share/vex (an empty or
// relative XDG_DATA_HOME counts as unset). Empty when no home is known.
std::string player_data_dir();
// True for a player's start: no headless run and no automation file (script, traces, sound
// capture), whose relative names and working directory the automation interface fixes.
bool player_start(const MachineOptions& opts);
// Makes the player's game directory (and its parents) and goes into it. False with the
// reason in `error`.
bool enter_player_data_dir(std::string* error);

}  // namespace vex
