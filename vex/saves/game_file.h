// Game files: the state block from its first byte, padded with zeros to 65,535 bytes.
//
// A file is taken only when it is exactly that size, carries this build's layout identity and
// every value that picks an entry of a table or a place in memory is in its range; anything
// else is refused whole, so a damaged or crafted file never changes the running game.
#pragma once

#include <cstddef>
#include <cstdint>

#include "vex/saves/files_state.h"

namespace vex {

struct GameState;

// The file image of the state.
void game_file_bytes(const GameState& s, uint8_t (&out)[kGameFileBytes]);
// True when every index and range the game relies on holds in the state.
bool state_in_range(const GameState& s);
// The member whose value is out of its range (the first of them), or nullptr.
const char* state_range_fault(const GameState& s);
// Takes the file into the state if it is acceptable; the key-state table stays that of the
// live keyboard. False (and the state untouched) otherwise.
bool load_game_bytes(GameState& s, const uint8_t* data, size_t size);

}  // namespace vex
