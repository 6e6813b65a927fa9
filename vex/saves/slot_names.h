// The slot names: reading and writing the list files, and what a name may hold.
//
// A name is eight letters A-Z or blanks, then ".DAT" and a zero byte; that is all a list file
// can name, so no entry can reach a file outside the game directory or a device.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vex/saves/files_state.h"

namespace vex {

struct Game;

constexpr char kSaveListFile[] = "SAVELIST.DAT";
constexpr char kDemoListFile[] = "DEMOLIST.DAT";

// Makes an entry a slot name: any byte of the name that is not A-Z or a blank becomes a
// blank, and bytes 8..12 become ".DAT" and the zero.
void clean_slot_entry(char* entry);
// The bytes of a list file over the start of the table (a short file leaves the rest), every
// entry then made a slot name.
void list_bytes_to_names(const uint8_t* data, size_t size, SlotNames& names);
// False for a name of blanks only: it names no file.
bool slot_names_a_file(const char* entry);
// True for the names of the two list files.
bool slot_names_a_list(const char* entry);
// The name checks of the save dialogs: a name of blanks only or with a blank inside (no file
// can be saved under it) is refused, so is a list file's name, the name of a file of the other
// kind (a game saved over a demo, a demo over a game), and the name of another slot of the same
// list whose file exists: each of those files would be lost.
const char* game_name_refusal(Game& g, const char* entry);
const char* demo_name_refusal(Game& g, const char* entry);

// Reads the list file into the table, with the keyboard handler removed while the file is
// read. When the file cannot be read the table keeps the names in memory.
void read_list_file(Game& g, const char* file, SlotNames& names);
// Writes the table as the list file (the keyboard handler is already removed).
bool write_list_file(Game& g, const char* file, const SlotNames& names);

}  // namespace vex
