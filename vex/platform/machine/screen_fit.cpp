/*
 * Works out picture and window sizes in whole pixels, using integer arithmetic throughout.
 */
#include "vex/platform/machine/screen_fit.h"

#include <algorithm>

namespace vex {

FitRect fit_screen(int out_w, int out_h) {
  FitRect r;
  if (out_w <= 0 || out_h <= 0) return r;
  // Compares out_w/out_h with 4/3 by cross-multiplying: 1920x1080 gives 5760 >= 4320, so the
  // height limits, w is 1440 and x is 240.
  if (static_cast<long>(out_w) * 3 >= static_cast<long>(out_h) * 4) {
    r.h = out_h;
    r.w = static_cast<int>(static_cast<long>(out_h) * 4 / 3);
  } else {
    r.w = out_w;
    r.h = static_cast<int>(static_cast<long>(out_w) * 3 / 4);
  }
  r.x = (out_w - r.w) / 2;
  r.y = (out_h - r.h) / 2;
  return r;
}

void prescale_factors(const FitRect& r, int* kx, int* ky) {
  // Capped so that a huge window does not ask for a huge intermediate texture.
  constexpr int kMaxFactor = 16;
  *kx = std::clamp((r.w + kScreenW - 1) / kScreenW, 1, kMaxFactor);
  *ky = std::clamp((r.h + kScreenH - 1) / kScreenH, 1, kMaxFactor);
}

int default_window_scale(int desk_w, int desk_h) {
  constexpr int kTitleBar = 48;
  // 1920x1080 gives min(6, 1032 / 240 = 4), so scale 4.
  const int n = std::min(desk_w / kWindowUnitW, (desk_h - kTitleBar) / kWindowUnitH);
  return std::max(1, n);
}

}  // namespace vex
