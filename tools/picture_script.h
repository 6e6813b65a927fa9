// The picture sources: a small language of drawing commands, one per line, run in order
// onto a 320 x 200 canvas. `#` starts a comment; numbers may be integer expressions with
// + - * / and parentheses over constants set by `let`. Coordinates are pixels (x right,
// y down), corners inclusive. Colours are 0..3 or black, cyan, red (also brown or ground),
// grey (also white); `view` (or v) marks the cockpit window, where the 3D view shows through.
//
//   let NAME EXPR                 a named constant
//   fill C                        the whole canvas
//   rect X0 Y0 X1 Y1 C            a filled rectangle
//   frame X0 Y0 X1 Y1 C           its 1-pixel outline
//   bevel X0 Y0 X1 Y1 CL CD       an outline lit from the top left (top, left CL; others CD)
//   dither X0 Y0 X1 Y1 C0 C1      a checkerboard of two colours
//   line X0 Y0 X1 Y1 C            a line, end points included
//   dots X0 Y0 X1 Y1 STEP C       every STEP-th pixel of a line
//   pixel X Y C
//   poly C X Y X Y X Y ...        a filled polygon through pixel centres, outline included
//   ellipse CX CY RX RY C         a filled ellipse; ring: its outline
//   ring CX CY RX RY C
//   dring CX CY RX RY C           the outline dotted (its pixels with x + y even)
//   text X Y C "TEXT"             the game's small font, top left at (X, Y); ctext centres
//   ctext CX Y C "TEXT"           the text on CX
//   large X Y C "TEXT"            the larger lettering; clarge centres it on X
//   clarge CX Y C "TEXT"
//   big X Y S C "TEXT"            the larger lettering scaled by S; cbig centres it
//   cbig CX Y S C "TEXT"
//   bitmap X Y ... end            pixel art rows: 0-3, v, and '.' for untouched
//   def NAME ... end              a group of commands, drawn by `use NAME X Y` moved by X, Y
//   repeat N DX DY ... end        the commands N times, moved by DX, DY each time
//   include FILE                  the commands of another source in the same folder
#pragma once

#include <string>

#include "tools/picture_canvas.h"
#include "tools/picture_text.h"

namespace picture_tool {

// Runs the source dir/file onto the canvas. Returns false with a "file:line: reason".
bool run_picture_source(const std::string& dir, const std::string& file, const LargeFont& font,
                        Canvas& canvas, std::string& error);

}  // namespace picture_tool
