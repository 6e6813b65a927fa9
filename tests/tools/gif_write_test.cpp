#include "tools/gif_write.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "tests/platform/machine/temp_dir.h"
#include "tests/tools/gif_read.h"

namespace vex {
namespace {

// Writes one frame of `pixels` (w x h indices) and reads it back with the test's own decoder.
std::vector<uint32_t> through_a_file(int w, int h, const std::vector<uint8_t>& pixels) {
  const GifColour pal[4] = {{0, 0, 0}, {0, 170, 170}, {170, 0, 0}, {170, 170, 170}};
  GifWriter gif(w, h, pal);
  gif.frame(0, 0, w, h, pixels, 10);
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_TRUE(gif.finish(&out, &error)) << error;
  test::GifRead g;
  EXPECT_TRUE(test::gif_read(out, &g, &error)) << error;
  return g.frames.empty() ? std::vector<uint32_t>{} : g.frames[0].rgb;
}

TEST(GifWrite, PixelsComeBackThroughAnIndependentDecoder) {
  // Runs and noise, long enough to fill the string table several times over (clear codes)
  // and to need sub-blocks; a single pixel too.
  uint32_t seed = 12345;
  std::vector<uint8_t> px;
  for (int i = 0; i < 400 * 300; ++i) {
    seed = seed * 1103515245u + 12345u;
    px.push_back(i % 7000 < 3000 ? uint8_t((i / 640) % 4) : uint8_t((seed >> 16) % 4));
  }
  const uint32_t rgb[4] = {0x000000, 0x00AAAA, 0xAA0000, 0xAAAAAA};
  for (const auto& [w, h, pixels] :
       {std::tuple{400, 300, px}, std::tuple{1, 1, std::vector<uint8_t>{3}}}) {
    std::vector<uint32_t> want;
    for (uint8_t p : pixels) want.push_back(rgb[p]);
    EXPECT_EQ(through_a_file(w, h, pixels), want);
  }
}

TEST(GifWrite, FramesLayOverEachOtherWithSeeThroughAndLocalColours) {
  const GifColour pal[4] = {{0, 0, 0}, {0, 170, 170}, {170, 0, 0}, {170, 85, 0}};
  const GifColour red[4] = {{170, 0, 0}, {170, 0, 0}, {170, 0, 0}, {255, 255, 255}};
  GifWriter gif(3, 2, pal);
  gif.frame(0, 0, 3, 2, {0, 1, 2, 3, 2, 1}, 25);
  // Over it: the top right pixel changes, the rest of the row shows through.
  gif.frame(1, 0, 2, 1, {kGifSeeThrough, 3}, 13);
  gif.frame(0, 1, 1, 1, {3}, 400, red);
  std::vector<uint8_t> out;
  std::string error;
  ASSERT_TRUE(gif.finish(&out, &error)) << error;
  test::GifRead g;
  ASSERT_TRUE(test::gif_read(out, &g, &error)) << error;
  EXPECT_EQ(g.width, 3);
  EXPECT_EQ(g.height, 2);
  EXPECT_TRUE(g.loops);
  ASSERT_EQ(g.frames.size(), 3u);
  EXPECT_EQ(g.frames[0].delay_cs, 25);
  EXPECT_EQ(g.frames[1].delay_cs, 13);
  EXPECT_EQ(g.frames[2].delay_cs, 400);
  EXPECT_EQ(g.frames[0].rgb,
            (std::vector<uint32_t>{0x000000, 0x00AAAA, 0xAA0000, 0xAA5500, 0xAA0000, 0x00AAAA}));
  EXPECT_EQ(g.frames[1].rgb,
            (std::vector<uint32_t>{0x000000, 0x00AAAA, 0xAA5500, 0xAA5500, 0xAA0000, 0x00AAAA}));
  EXPECT_EQ(g.frames[2].rgb,
            (std::vector<uint32_t>{0x000000, 0x00AAAA, 0xAA5500, 0xFFFFFF, 0xAA0000, 0x00AAAA}));
}

class DemoGif : public test::InTempDir {};

TEST_F(DemoGif, FliesTheBuiltInDemoIntoASmallAnimation) {
  const std::string tool = VEX_BUILD_DIR "/demo_gif";
  ASSERT_EQ(std::system((tool + " out.gif >/dev/null").c_str()), 0);
  std::ifstream in("out.gif", std::ios::binary);
  const std::vector<uint8_t> gif((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
  EXPECT_LT(gif.size(), 400u * 1024);  // small enough for the README
  test::GifRead g;
  std::string error;
  ASSERT_TRUE(test::gif_read(gif, &g, &error)) << error;
  EXPECT_EQ(g.width, 640);
  EXPECT_EQ(g.height, 400);
  // The 75 seconds of the demo at every second frame, then the debriefing held.
  ASSERT_GE(g.frames.size(), 290u);
  int total = 0;
  for (const auto& f : g.frames) total += f.delay_cs;
  EXPECT_NEAR(total - g.frames.back().delay_cs, 7500, 100);
  // On the ground at the start: brown ground below the horizon, cyan sky above; the
  // debriefing's cyan panel at the end.
  EXPECT_EQ(g.frames[0].rgb[20 * 2 * 640 + 225 * 2], 0x00AAAAu);
  EXPECT_EQ(g.frames[0].rgb[55 * 2 * 640 + 225 * 2], 0xAA5500u);
  EXPECT_EQ(g.frames.back().rgb[100 * 2 * 640 + 160 * 2], 0x00AAAAu);
  // A file that cannot be written is an error.
  EXPECT_NE(std::system((tool + " no/such/dir/out.gif 2>/dev/null").c_str()), 0);
}

}  // namespace
}  // namespace vex
