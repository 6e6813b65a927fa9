// The window's picture on SDL's dummy video driver (a software renderer): the picture scaled
// here must be the renderer's own nearest scaling pixel for pixel, at every window size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "vex/platform/machine/headless_machine.h"
#include "vex/platform/machine/sdl_backend.h"

namespace vex {
namespace {

std::vector<uint32_t> window_pixels(SDL_Window* w) {
  SDL_Renderer* r = SDL_GetRenderer(w);
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(r, &ow, &oh);
  std::vector<uint32_t> px(static_cast<size_t>(ow) * oh);
  EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), ow * 4), 0);
  return px;
}

TEST(SdlVideo, PictureScaledHereIsTheRenderersNearestScaling) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
  {
    HeadlessMachine m(MachineOptions{});
    m.set_video_mode(4);
    m.set_cga_registers(0x0E, 0x00);
    SdlVideo video;
    ASSERT_TRUE(video.open(1, false, true));
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(SDL_GetRenderer(video.window()), &info);
    ASSERT_NE(info.flags & SDL_RENDERER_SOFTWARE, 0u) << info.name;
    // Whole scales, the 1280 x 960 default, letterboxed and pillarboxed odd sizes, and a
    // window smaller than the picture.
    const std::pair<int, int> sizes[] = {{320, 240}, {640, 480},   {1280, 960}, {1000, 700},
                                         {777, 999}, {1921, 1080}, {333, 201},  {200, 150}};
    int frame = 0;
    for (const auto& [w, h] : sizes) {
      SDL_SetWindowSize(video.window(), w, h);
      SDL_PumpEvents();
      for (int i = 0; i < kScreenBytes; ++i) m.screen[i] = static_cast<uint8_t>(i * 37 + frame);
      ++frame;
      video.use_renderer_scaling(true);
      video.present(m);
      const std::vector<uint32_t> want = window_pixels(video.window());
      // A picture of the same size, then the one compared, so neither starts from the other.
      video.use_renderer_scaling(false);
      video.present(m);
      const std::vector<uint32_t> got = window_pixels(video.window());
      ASSERT_EQ(got.size(), want.size()) << w << "x" << h;
      size_t differ = 0;
      for (size_t i = 0; i < got.size(); ++i) differ += got[i] != want[i];
      EXPECT_EQ(differ, 0u) << w << "x" << h;

      // A second picture with a few rows changed (a byte, a whole line, the last line): the
      // window again equals the renderer's scaling of it, though only those rows are redone.
      m.screen[5] ^= 0xFF;
      for (int b = 0; b < 80; ++b) m.screen[kOddBank + 40 * 80 + b] ^= 0x55;
      m.screen[kOddBank + 99 * 80 + 79] ^= 0x0F;
      video.present(m);
      const std::vector<uint32_t> again = window_pixels(video.window());
      video.use_renderer_scaling(true);
      video.present(m);
      const std::vector<uint32_t> want_again = window_pixels(video.window());
      differ = 0;
      for (size_t i = 0; i < again.size(); ++i) differ += again[i] != want_again[i];
      EXPECT_EQ(differ, 0u) << w << "x" << h << " after a change";

      // A surface whose pixels were lost (as a new one after a resize): once told, the next
      // present paints every row again.
      video.use_renderer_scaling(false);
      video.present(m);
      SDL_Surface* surface = SDL_GetWindowSurface(video.window());
      ASSERT_NE(surface, nullptr);
      SDL_FillRect(surface, nullptr, 0);
      video.repaint_all();
      video.present(m);
      const std::vector<uint32_t> repainted = window_pixels(video.window());
      differ = 0;
      for (size_t i = 0; i < repainted.size(); ++i) differ += repainted[i] != want_again[i];
      EXPECT_EQ(differ, 0u) << w << "x" << h << " after a repaint";
    }
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace vex
