#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/platform/machine/temp_dir.h"
#include "tools/label_layout.h"

namespace vex {
namespace {

Label at(int ay, bool right, int lines = 2) {
  Label l;
  l.ay = ay;
  l.right = right;
  l.lines.assign(lines, "X");
  return l;
}

TEST(LabelLayout, LabelsKeepTheirOrderNeverOverlapAndStayInTheirColumn) {
  // A crowd round one height on the left, one label near the bottom on each side, and a
  // right-hand label that can sit exactly at its anchor.
  std::vector<Label> labels = {at(300, false), at(90, true, 1), at(305, false), at(310, false),
                               at(298, false), at(590, false),  at(598, true)};
  place_labels(labels, 16, 8, 50, 600);
  EXPECT_EQ(labels[1].y, 90 - 8);  // room enough: centred on its anchor
  for (const bool right : {false, true}) {
    std::vector<const Label*> side;
    for (const Label& l : labels)
      if (l.right == right) side.push_back(&l);
    for (const Label* l : side) {
      EXPECT_GE(l->y, 50);
      EXPECT_LE(l->y + label_height(*l, 16), 600);
      for (const Label* o : side) {
        if (o != l && o->ay > l->ay) {
          EXPECT_GE(o->y, l->y + label_height(*l, 16) + 8);
        }
      }
    }
  }
}

class CockpitLabels : public test::InTempDir {};

uint32_t be32(const std::string& s, size_t at) {
  return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
         (uint32_t(uint8_t(s[at + 2])) << 8) | uint8_t(s[at + 3]);
}

TEST_F(CockpitLabels, FliesTheGameAndWritesTheLabelledPicture) {
  const std::string tool = VEX_BUILD_DIR "/cockpit_labels";
  ASSERT_EQ(std::system((tool + " out.png").c_str()), 0);
  std::ifstream in("out.png", std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(png.size(), 33u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_EQ(be32(png, 16), 1620u);  // the screen three times over between two margins
  EXPECT_EQ(be32(png, 20), 680u);
  // A file that cannot be written is an error.
  EXPECT_NE(std::system((tool + " no/such/dir/out.png 2>/dev/null").c_str()), 0);
}

}  // namespace
}  // namespace vex
