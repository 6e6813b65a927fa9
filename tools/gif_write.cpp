/*
 * Encodes an animated GIF in memory through giflib, whose output callback appends to the writer's
 * byte vector. The constructor emits the header, then each frame() call adds a control block and
 * an image, and finish() closes the stream and copies the bytes out. The first error sticks: later
 * frames are skipped and finish() reports it. No frame may follow finish(), which drops the giflib
 * handle.
 */
#include "tools/gif_write.h"

#include <gif_lib.h>

#include <vector>

namespace vex {

namespace {

// giflib's output: appended to the writer's bytes.
int put_bytes(GifFileType* gif, const GifByteType* data, int n) {
  // UserData is the `&bytes_` given to EGifOpen, so the writer must stay at one address.
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  out->insert(out->end(), data, data + n);
  return n;
}

// Eight entries: the four colours, then black for the see-through entry and the three unused.
ColorMapObject* colour_map(const GifColour p[4]) {
  GifColorType c[8] = {};
  for (int i = 0; i < 4; ++i) c[i] = GifColorType{p[i].r, p[i].g, p[i].b};
  return GifMakeMapObject(8, c);
}

}  // namespace

GifWriter::GifWriter(int width, int height, const GifColour palette[4]) {
  int code = 0;
  gif_ = EGifOpen(&bytes_, &put_bytes, &code);
  if (!gif_) {
    fail(code ? code : E_GIF_ERR_NOT_ENOUGH_MEM);
    return;
  }
  EGifSetGifVersion(gif_, true);  // GIF89a: delays and see-through
  ColorMapObject* map = colour_map(palette);
  if (!map || EGifPutScreenDesc(gif_, width, height, 8, 0, map) != GIF_OK) fail(gif_->Error);
  GifFreeMapObject(map);
  // Loop for ever.
  static const GifByteType kApp[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
  // Sub-block 1, then a 16-bit repeat count, low byte first; 0 means endless.
  static const GifByteType kLoop[] = {1, 0, 0};
  if (error_ || EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
      EGifPutExtensionBlock(gif_, sizeof kApp, kApp) != GIF_OK ||
      EGifPutExtensionBlock(gif_, sizeof kLoop, kLoop) != GIF_OK ||
      EGifPutExtensionTrailer(gif_) != GIF_OK)
    fail(gif_->Error);
}

GifWriter::~GifWriter() {
  if (gif_) EGifCloseFile(gif_, nullptr);
}

void GifWriter::fail(int code) {
  // A zero code still becomes an error, as when colour_map() returns null without giflib setting
  // one.
  if (!error_) error_ = code ? code : E_GIF_ERR_WRITE_FAILED;
}

void GifWriter::frame(int x, int y, int w, int h, const std::vector<uint8_t>& pixels, int delay_cs,
                      const GifColour* local) {
  if (error_) return;
  // Left in place under the next frame, with the see-through index.
  GraphicsControlBlock gcb{};
  gcb.DisposalMode = DISPOSE_DO_NOT;
  gcb.DelayTime = delay_cs;
  gcb.TransparentColor = kGifSeeThrough;
  GifByteType ext[4];
  const size_t n = EGifGCBToExtension(&gcb, ext);
  ColorMapObject* map = local ? colour_map(local) : nullptr;
  // A copy, because EGifPutLine takes a non-const buffer.
  std::vector<GifPixelType> line(pixels.begin(), pixels.end());
  // The control extension applies to the image that follows, so it goes first.
  if (EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(n), ext) != GIF_OK ||
      (local && !map) || EGifPutImageDesc(gif_, x, y, w, h, false, map) != GIF_OK ||
      (w * h > 0 && EGifPutLine(gif_, line.data(), w * h) != GIF_OK))
    fail(gif_->Error);
  if (map) GifFreeMapObject(map);
}

bool GifWriter::finish(std::vector<uint8_t>* out, std::string* error) {
  if (gif_) {
    int code = 0;
    if (EGifCloseFile(gif_, &code) != GIF_OK) fail(code);
    // Keeps the destructor from closing it twice.
    gif_ = nullptr;
  }
  if (error_) {
    *error = GifErrorString(error_) ? GifErrorString(error_) : "GIF write failed";
    return false;
  }
  *out = bytes_;
  return true;
}

}  // namespace vex
