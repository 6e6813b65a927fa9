// Where the 320x200 picture goes in a window: the 4:3 shape of a CRT, each CGA pixel 1.2
// times as tall as wide, as large as the window allows, centred.
//
// The picture is first scaled by whole factors with nearest-neighbour (pixels stay sharp),
// then smoothly by less than one pixel to the exact size (the shape stays right).
#pragma once

namespace vex {

constexpr int kScreenW = 320;
constexpr int kScreenH = 200;
// One whole scale of the window: 320 x 240 (the 200 lines stretched to 4:3).
constexpr int kWindowUnitW = 320;
constexpr int kWindowUnitH = 240;

struct FitRect {
  int x = 0, y = 0, w = 0, h = 0;
};

// The largest 4:3 rectangle in an output of w x h pixels, centred.
FitRect fit_screen(int out_w, int out_h);

// The whole factors of the sharp first step for a target rectangle: the smallest that reach
// or pass its size, so the smooth second step only ever shrinks a little.
void prescale_factors(const FitRect& r, int* kx, int* ky);

// The default window scale: the largest whole scale whose window fits in the usable desktop
// (leaving room for the title bar), at least 1.
int default_window_scale(int desk_w, int desk_h);

}  // namespace vex
