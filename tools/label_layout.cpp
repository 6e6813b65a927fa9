#include "tools/label_layout.h"

#include <algorithm>

namespace vex {

int label_height(const Label& l, int line_h) { return static_cast<int>(l.lines.size()) * line_h; }

void place_labels(std::vector<Label>& labels, int line_h, int gap, int top, int bottom) {
  for (const bool right : {false, true}) {
    std::vector<Label*> side;
    for (Label& l : labels)
      if (l.right == right) side.push_back(&l);
    std::stable_sort(side.begin(), side.end(),
                     [](const Label* a, const Label* b) { return a->ay < b->ay; });
    // Downwards: centred on the anchor, but never closer than `gap` to the one above.
    int next = top;
    for (Label* l : side) {
      l->y = std::max(next, l->ay - label_height(*l, line_h) / 2);
      next = l->y + label_height(*l, line_h) + gap;
    }
    // Upwards: whatever ran past the bottom is pushed back, and pushes those above it.
    int limit = bottom;
    for (auto it = side.rbegin(); it != side.rend(); ++it) {
      Label* l = *it;
      l->y = std::min(l->y, limit - label_height(*l, line_h));
      limit = l->y - gap;
    }
  }
}

}  // namespace vex
