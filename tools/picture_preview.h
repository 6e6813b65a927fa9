// Preview sheets of the full-screen pictures alone, as drawn from their sources: the cockpit
// and its mask, the menu, the mission list and the mission-complete picture. The pictures in
// use are drawn by the game itself (tools/picture_scenes.cpp).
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
