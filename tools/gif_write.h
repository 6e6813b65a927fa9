// Animated GIFs of four-colour screens, written with giflib (Debian libgif-dev): each frame a
// rectangle of pixel indices shown over the frame before. The colour table holds the four
// colours of the screen and one see-through entry (a GIF table has a power-of-two size: eight
// entries, three unused), so a frame need only spell out the pixels that changed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GifFileType;

namespace vex {

struct GifColour {
  uint8_t r, g, b;
};

// The index that lets the frame before show through.
constexpr uint8_t kGifSeeThrough = 4;

class GifWriter {
 public:
  // The header, the global table (the four `palette` colours and the see-through entry) and
  // the loop-forever extension.
  GifWriter(int width, int height, const GifColour palette[4]);
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // One frame: the rectangle x, y, w, h of indices 0..3 or kGifSeeThrough (w * h of them, row
  // by row), shown for `delay_cs` hundredths of a second and left in place under the next. A
  // `local` palette replaces the global one for this frame.
  void frame(int x, int y, int w, int h, const std::vector<uint8_t>& pixels, int delay_cs,
             const GifColour* local = nullptr);
  // Ends the file and gives its bytes; false, with giflib's reason in `error`, when a step
  // failed.
  bool finish(std::vector<uint8_t>* out, std::string* error);

 private:
  void fail(int code);
  GifFileType* gif_ = nullptr;
  std::vector<uint8_t> bytes_;
  int error_ = 0;  // giflib's first error code, 0 for none
};

}  // namespace vex
