// Placing the labels of a labelled picture in the margins beside it: each label keeps to its
// side, as near the height of the thing it names as the labels above and below it allow.
#pragma once

#include <string>
#include <vector>

namespace vex {

struct Label {
  int ax = 0, ay = 0;  // what it names: a point of the picture (sheet pixels)
  bool right = false;  // in the right-hand margin (else the left)
  std::vector<std::string> lines;
  int y = 0;  // placed: the label's top (sheet pixels)
};

// Places every label of one side and the other: in the order of their anchors' heights, each
// centred on its anchor if it can be, at least `gap` below the one above, all within
// top..bottom (the lowest pushed up again if the column runs over). `line_h` is the height of
// one text line.
void place_labels(std::vector<Label>& labels, int line_h, int gap, int top, int bottom);

int label_height(const Label& l, int line_h);

}  // namespace vex
