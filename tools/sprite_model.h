// The 3D part of a picture source: model faces projected into flat shapes that keep their
// depth, and the fitting of a drawing to its level-0 picture.
#pragma once

#include <vector>

#include "tools/sprite_source.h"

namespace sprite_tool {

// Projects the model's faces into shapes that keep their depth; they lie under the flat shapes.
void project_model(SetSource& set);
// The depth plane of each model face, from its three most spread-out points.
void depth_planes(std::vector<Shape>& shapes);
// Scales and moves the drawing so that it fills the level-0 picture, centred in it.
void fit_drawing(SetSource& set);

}  // namespace sprite_tool
