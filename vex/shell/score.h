// The score and the "GREATEST ACES" table.
//
// The score sums where the flight got to (the debriefing's geo points) and what was destroyed.
// It shows in the message window after each kill and while the game is paused with A. After a
// crash or ejection the table of the ten best scores is shown and a new score that beats a
// row goes in there, with a name the player spells out letter by letter.
#pragma once

#include <cstdint>

#include "vex/shell/score_state.h"

namespace vex {

struct Game;

// The score: geo points + 50 a fighter + 20 a SAM site + 20 a tank, wrapping at 65,536.
void compute_score(Game& g);
// After each kill and in the pause: the score in the message window for 15 frames, then the
// mission's objective tested.
void show_score(Game& g);
// Blanks the message window's first line.
void clear_score(Game& g);
// After each frame: A pauses the game with the score shown; the next press of A ends it.
void score_pause(Game& g);
// After the debriefing: the table, and the name entry if the score earned a row.
void show_aces(Game& g);

}  // namespace vex
