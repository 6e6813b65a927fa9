#include "vex/saves/game_file.h"

#include <cstring>

#include "vex/game.h"

namespace vex {

static_assert(sizeof(GameState) <= kGameFileBytes);

void game_file_bytes(const GameState& s, uint8_t (&out)[kGameFileBytes]) {
  std::memcpy(out, &s, sizeof s);
  std::memset(out + sizeof s, 0, kGameFileBytes - sizeof s);
}

bool load_game_bytes(GameState& s, const uint8_t* data, size_t size) {
  if (size != kGameFileBytes) return false;
  GameState loaded;
  std::memcpy(&loaded, data, sizeof loaded);
  if (loaded.shell.layout_id != kStateLayoutId || !state_in_range(loaded)) return false;
  // The keys held now are the keyboard's, not the saved moment's: a key down at saving (the
  // Enter that named the slot) would otherwise stay down for the rest of the game.
  loaded.keyboard = s.keyboard;
  s = loaded;
  return true;
}

}  // namespace vex
