#include "vex/saves/demo_dialogs.h"

#include "vex/cockpit/panel.h"
#include "vex/game.h"
#include "vex/platform/display.h"
#include "vex/platform/keyboard.h"
#include "vex/platform/machine/machine.h"
#include "vex/saves/demo.h"
#include "vex/saves/dialog_frame.h"
#include "vex/saves/slot_dialog.h"
#include "vex/saves/slot_names.h"

namespace vex {

void save_demo_dialog(Game& g) {
  open_dialog(g);
  save_left_display(g);
  SaveState& sv = g.s.saves;
  read_list_file(g, kDemoListFile, sv.demo_names);
  const int slot = choose_slot(g, sv.demo_names, SlotPurpose::Saving);
  if (slot >= 0 && edit_slot_name(g, sv.demo_names[slot], demo_name_refusal) &&
      slot_names_a_file(sv.demo_names[slot])) {
    kbd_remove(g);
    // The demo file first, the list only once the demo is in place; both go in whole.
    const bool saved = g.m->write_file(sv.demo_names[slot], g.demo_buffer.events, kDemoAreaBytes) &&
                       write_list_file(g, kDemoListFile, sv.demo_names);
    kbd_install(g);
    if (!saved) show_save_failed(g);
  }
  release_dialog_keys(g, true);
  restore_left_display(g);
}

void load_demo_dialog(Game& g) {
  open_dialog(g);
  save_left_display(g);
  SaveState& sv = g.s.saves;
  read_list_file(g, kDemoListFile, sv.demo_names);
  save_left_display(g);
  const int slot = choose_slot(g, sv.demo_names, SlotPurpose::Loading);
  if (slot >= 0) {
    uint8_t bytes[kDemoAreaBytes];
    kbd_remove(g);
    const long n = g.m->read_file(sv.demo_names[slot], bytes, sizeof bytes);
    // A short file leaves no events of an older recording behind it.
    if (n >= 0) load_demo_bytes(g.demo_buffer, bytes, static_cast<size_t>(n));
    kbd_install(g);
    // The replay then runs over the demo held now; the box says why it is not the chosen one.
    if (n < 0) show_dialog_notice(g, "    NO FILE OF THAT NAME    ");
  }
  release_dialog_keys(g, false);
  set_flight_palette(g);
  show_cockpit_picture(g);
}

}  // namespace vex
