#include "launcher/launcher.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>

namespace launcher {

namespace {

// The same mode and colours as the game's menus: 320 x 200 four colours; on a CGA the
// colour burst off and the first palette, on an EGA the menu palette.
constexpr uint8_t kModeGraphics = 4;
constexpr uint8_t kCgaModeControl = 0x0E;
constexpr uint8_t kCgaColourSelect = 0x00;
constexpr uint8_t kMenuPalette[17] = {0x00, 0x03, 0x04, 0x07, 0x01, 0x05, 0x03, 0x07, 0x00,
                                      0x04, 0x02, 0x0E, 0x01, 0x05, 0x03, 0x07, 0x00};

// Ctrl, Shift, Alt, the logo keys and the three lock keys alone put no key in the keyboard
// buffer the prompt reads, so they are no answer to it (a player switching windows with
// Alt+Tab answers with the Tab).
bool is_shift_or_lock(uint8_t make) {
  switch (make) {
    case 0x1D:  // Ctrl (right Ctrl: 0xE0 0x1D)
    case 0x2A:  // left Shift (also the fake shift some extended keys send)
    case 0x36:  // right Shift
    case 0x38:  // Alt (right Alt: 0xE0 0x38)
    case 0x3A:  // Caps Lock
    case 0x45:  // Num Lock
    case 0x46:  // Scroll Lock
    case 0x5B:  // left logo key (0xE0 0x5B)
    case 0x5C:  // right logo key (0xE0 0x5C)
      return true;
    default:
      return false;
  }
}

void on_key(void* ctx, uint8_t byte) {
  // Make codes only: releases (bit 7) and the extended-key prefix are no key presses.
  if (byte < 0x80 && !is_shift_or_lock(byte)) ++static_cast<Launcher*>(ctx)->keys_waiting;
}

// A picture from the game directory, else from beside the launcher. A file that cannot be
// opened leaves the buffer as it was.
void load_picture(const Launcher& l, vex::Machine& m, const char* name, uint8_t* buf) {
  if (m.read_file(name, buf, kPictureBytes) >= 0 || l.home_dir.empty()) return;
  FILE* f = std::fopen((l.home_dir + "/" + name).c_str(), "rb");
  if (!f) return;
  const size_t n = std::fread(buf, 1, kPictureBytes, f);
  (void)n;
  std::fclose(f);
}

// Waits for a key press and takes it.
void read_key(Launcher& l, vex::Machine& m) {
  while (l.keys_waiting == 0) m.idle();
  --l.keys_waiting;
}

std::string drive_probe_name(const Launcher& l, uint8_t letter) {
  return l.drives[letter - 'A'] + "/" + kGameName;
}

bool try_probe(Launcher& l, const std::string& name) {
  l.probed.push_back(name);
  return l.probe ? l.probe(name) : probe_file(name);
}

// The current directory, then the drives from the last one down to A: the probe name of
// the first place that holds the game, or empty. The drive letter names the place probed.
std::string search(Launcher& l) {
  l.drive_letter = 0;
  const std::string here = std::string("./") + kGameName;
  if (try_probe(l, here)) return here;
  for (l.drive_letter = static_cast<uint8_t>('A' + l.drives.size() - 1);; --l.drive_letter) {
    const std::string name = drive_probe_name(l, l.drive_letter);
    if (try_probe(l, name)) return name;
    if (l.drive_letter == 'A') return {};
  }
}

}  // namespace

bool probe_file(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

void show_picture(vex::Machine& m, const uint8_t* picture) {
  std::memcpy(m.screen, picture, kPictureBytes);
}

void launcher_start(Launcher& l, vex::Machine& m) {
  m.install_keyboard_handler(&on_key, &l);
  m.set_video_mode(kModeGraphics);
  if (m.ega_present()) {
    m.set_ega_palette(kMenuPalette);
  } else {
    m.set_cga_registers(kCgaModeControl, kCgaColourSelect);
  }
  load_picture(l, m, "HLOAD.LOD", l.title);
  load_picture(l, m, "MLOAD2.LOD", l.prompt);
}

std::string find_game(Launcher& l, vex::Machine& m) {
  const std::string here = std::string("./") + kGameName;
  if (l.drives.empty()) {
    try_probe(l, here);
    show_picture(m, l.title);
    return here;  // with no drive at all the start fails and says why
  }
  std::string found = search(l);
  // Nowhere: ask for the game until it is in one of the places the prompt names (this
  // folder, or beside the launcher: drive A), each key probing them all again in order.
  while (found.empty()) {
    show_picture(m, l.prompt);
    read_key(l, m);
    show_picture(m, l.title);  // the title while the disks are probed
    found = search(l);
  }
  show_picture(m, l.title);
  return found;
}

}  // namespace launcher
