// Preview sheets of the full-screen pictures: each picture alone, and each as the game shows
// it in use (the cockpit over a sample view with live instruments, the menu with its
// messages and highlights, the debriefing and aces panels, the mission list with a briefing),
// drawn with the same byte-cell rules as the game's own drawing.
#pragma once

#include <string>

#include "tools/picture_canvas.h"

namespace picture_tool {

struct DrawnPictures {
  Canvas cockpit;
  Canvas menu;
  Canvas mission;
  Canvas mission_complete;
};

// Writes the PNG previews into dir. Returns false with a reason.
bool write_previews(const DrawnPictures& p, const std::string& dir, int scale, std::string& error);

}  // namespace picture_tool
