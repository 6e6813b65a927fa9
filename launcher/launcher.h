// The launcher: shows its title picture, finds the game program in the current directory or
// on one of the "drives" (directories standing for the game disks), asks for the game disk
// with its second picture until the game appears in one of those places, and starts it in its
// own place.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "vex/platform/machine/machine.h"

namespace launcher {

constexpr int kPictureBytes = 16384;  // raw screen memory, as the picture files hold it
constexpr const char* kGameName = "vex";

struct Launcher {
  uint8_t title[kPictureBytes] = {};   // "HLOAD.LOD"; black when missing
  uint8_t prompt[kPictureBytes] = {};  // "MLOAD2.LOD"
  // Directories standing for the drives A, B, ...: the game disk goes into A.
  std::vector<std::string> drives;
  // Where the pictures are looked for after the current directory (the launcher's own).
  std::string home_dir;
  // Opens a probe name for reading: true when it names a regular file that opens.
  std::function<bool(const std::string&)> probe;
  std::vector<std::string> probed;  // every probe name, in order
  uint8_t drive_letter = 0;         // 0: current directory; else 'A', 'B', ...
  int keys_waiting = 0;             // key presses not yet read
};

// Detects the adapter and sets the four-colour mode as the game does, loads both pictures,
// and installs the key reader.
void launcher_start(Launcher& l, vex::Machine& m);
// The search (the current directory, then the drives from the last to A) and, when the game
// is nowhere, the prompt loop, which searches the same places again after each key. Returns
// the path of the game program to start (the one the probe found).
std::string find_game(Launcher& l, vex::Machine& m);
// Shows a picture (16,384 bytes) on the screen.
void show_picture(vex::Machine& m, const uint8_t* picture);

// The probe: a regular file that can be opened for reading.
bool probe_file(const std::string& path);

}  // namespace launcher
