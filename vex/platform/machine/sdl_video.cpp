// The SDL window: sharp whole-factor scaling first, then a smooth step to the exact 4:3
// rectangle, so pixels stay crisp and the picture keeps the shape of a CRT at any size.
#include <algorithm>
#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "vex/platform/machine/machine.h"
#include "vex/platform/machine/screen_fit.h"
#include "vex/platform/machine/sdl_backend.h"

namespace vex {

namespace {

// True when the renderer is OpenGL rasterised in software (a machine without a graphics
// driver, a virtual display). Left alone when the user chose a render driver.
bool software_gl(SDL_Renderer* r) {
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return false;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned kGlRenderer = 0x1F01;
  const unsigned char* name = get_string ? get_string(kGlRenderer) : nullptr;
  if (!name) return false;
  const char* n = reinterpret_cast<const char*>(name);
  return std::strstr(n, "llvmpipe") || std::strstr(n, "softpipe") ||
         std::strstr(n, "Software Rasterizer");
}

// Every window pixel takes its nearest picture pixel, chosen as SDL's software blits choose
// it (steps of (source << 16) / destination, from half a step in), so the picture is the same
// pixel for pixel. Each picture row is expanded once and stored into every window row that
// takes it; at four window pixels to a picture pixel (the 1280-pixel-wide window) four at a time.
// `changed`, when given, names the picture rows to scale; the window rows of the others are
// left as they are.
void scale_nearest(const uint32_t* src, uint8_t* dst, int pitch, int dst_w, int dst_h,
                   const bool* changed = nullptr) {
  const uint32_t inc_x = (uint32_t{kScreenW} << 16) / static_cast<uint32_t>(dst_w);
  const uint32_t inc_y = (uint32_t{kScreenH} << 16) / static_cast<uint32_t>(dst_h);
  uint32_t pos_y = inc_y / 2;
  for (int i = 0; i < dst_h;) {
    const int y = static_cast<int>(pos_y >> 16);
    int rows = 0;  // the window rows from i on that take picture row y
    while (i + rows < dst_h && static_cast<int>(pos_y >> 16) == y) ++rows, pos_y += inc_y;
    if (changed && !changed[y]) {
      i += rows;
      continue;
    }
    uint8_t* first = dst + static_cast<size_t>(i) * pitch;
    const uint32_t* line = src + y * kScreenW;
#if defined(__SSE2__)
    if (dst_w == 4 * kScreenW) {
      // inc_x is exactly a quarter: window pixel x takes picture pixel x / 4.
      for (int x = 0; x < kScreenW; x += 4) {
        const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + x));
        const __m128i p0 = _mm_shuffle_epi32(four, 0x00), p1 = _mm_shuffle_epi32(four, 0x55);
        const __m128i p2 = _mm_shuffle_epi32(four, 0xAA), p3 = _mm_shuffle_epi32(four, 0xFF);
        for (int r = 0; r < rows; ++r) {
          auto* out = reinterpret_cast<__m128i*>(first + static_cast<size_t>(r) * pitch) + x;
          _mm_storeu_si128(out, p0);
          _mm_storeu_si128(out + 1, p1);
          _mm_storeu_si128(out + 2, p2);
          _mm_storeu_si128(out + 3, p3);
        }
      }
      i += rows;
      continue;
    }
#endif
    uint32_t* out = reinterpret_cast<uint32_t*>(first);
    uint32_t pos_x = inc_x / 2;
    for (int x = 0; x < dst_w; ++x, pos_x += inc_x) out[x] = line[pos_x >> 16];
    for (int r = 1; r < rows; ++r)
      std::memcpy(first + static_cast<size_t>(r) * pitch, first, static_cast<size_t>(dst_w) * 4);
    i += rows;
  }
}

}  // namespace

SdlVideo::~SdlVideo() { close(); }

bool SdlVideo::open(int scale, bool fullscreen, bool hidden, int width, int height) {
  SDL_Rect desk;
  const bool known = SDL_GetDisplayUsableBounds(0, &desk) == 0;
  const bool sized = width > 0 && height > 0;  // the size the player left the window at
  if (sized) {
    scale = 1;  // not used
  } else if (scale <= 0) {
    scale = known ? default_window_scale(desk.w, desk.h) : 2;
  } else if (known && scale > default_window_scale(desk.w, desk.h)) {
    // A window larger than the screen would open partly off it.
    const int fits = default_window_scale(desk.w, desk.h);
    std::fprintf(stderr, "vex: scale %d does not fit the screen; using %d\n", scale, fits);
    scale = fits;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (hidden) flags |= SDL_WINDOW_HIDDEN;
  // Started fullscreen, the window comes back at its whole scale (or its remembered size).
  windowed_w_ = kWindowUnitW * scale;
  windowed_h_ = kWindowUnitH * scale;
  if (sized) {
    windowed_w_ = known ? std::min(width, desk.w) : width;
    windowed_h_ = known ? std::min(height, desk.h) : height;
  }
  window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             windowed_w_, windowed_h_, flags);
  if (!window_) {
    std::fprintf(stderr, "vex: cannot open a window: %s\n", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(window_, kWindowUnitW, kWindowUnitH);
  renderer_ =
      SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (renderer_ && software_gl(renderer_)) {
    // OpenGL drawn by the processor costs many times what SDL's own software renderer
    // writing straight into the window does: take that instead.
    SDL_DestroyRenderer(renderer_);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    std::fprintf(stderr, "vex: cannot draw into the window: %s\n", SDL_GetError());
    close();
    return false;
  }
  SDL_RendererInfo info;
  const bool have_info = SDL_GetRendererInfo(renderer_, &info) == 0;
  targets_ = have_info && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  software_ = have_info && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (!make_screen_texture()) {
    std::fprintf(stderr, "vex: cannot make the screen texture: %s\n", SDL_GetError());
    close();
    return false;
  }
  return true;
}

void SdlVideo::close() {
  drop_textures();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
}

void SdlVideo::drop_textures() {
  cleared_for_ = SDL_Rect{0, 0, 0, 0};
  shown_valid_ = false;
  if (scaled_tex_) SDL_DestroyTexture(scaled_tex_);
  if (screen_tex_) SDL_DestroyTexture(screen_tex_);
  scaled_tex_ = screen_tex_ = nullptr;
  scaled_w_ = scaled_h_ = 0;
}

bool SdlVideo::make_screen_texture() {
  screen_tex_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  kScreenW, kScreenH);
  if (!screen_tex_) return false;
  SDL_SetTextureScaleMode(screen_tex_, SDL_ScaleModeNearest);
  return true;
}

SDL_Texture* SdlVideo::scaled_texture(int w, int h) {
  if (scaled_tex_ && scaled_w_ == w && scaled_h_ == h) return scaled_tex_;
  if (scaled_tex_) SDL_DestroyTexture(scaled_tex_);
  scaled_tex_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  scaled_w_ = scaled_tex_ ? w : 0;
  scaled_h_ = scaled_tex_ ? h : 0;
  if (scaled_tex_) SDL_SetTextureScaleMode(scaled_tex_, SDL_ScaleModeLinear);
  return scaled_tex_;
}

// A software renderer draws into the window's own surface, and its scaled copy takes every
// window pixel through its general blitter (and a plain one through a copy of the whole
// picture): the picture is scaled here instead, straight into that surface, when its pixels
// are the colour words as they are. The border's clearing goes in first.
bool SdlVideo::present_scaled_here(const Machine& m, const SDL_Rect& dst) {
  if (SDL_RenderFlush(renderer_) != 0) return false;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return false;
  const Uint32 format = surface->format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) return false;
  if (dst.w <= 0 || dst.h <= 0 || dst.x < 0 || dst.y < 0 || dst.x + dst.w > surface->w ||
      dst.y + dst.h > surface->h)
    return false;
  if (!small_) {
    small_ = std::make_unique<uint32_t[]>(kScreenW * kScreenH);
    shown_ = std::make_unique<uint32_t[]>(kScreenW * kScreenH);
  }
  m.screen_argb(small_.get(), kScreenW * 4);
  // The surface still holds the last picture scaled here when it is the same surface, at the
  // same place, and nothing else has drawn into it since: then only changed rows are scaled.
  const bool same = shown_valid_ && surface == shown_surface_ && surface->pixels == shown_pixels_ &&
                    surface->w == shown_w_ && surface->h == shown_h_ &&
                    surface->pitch == shown_pitch_ && dst.x == shown_dst_.x &&
                    dst.y == shown_dst_.y && dst.w == shown_dst_.w && dst.h == shown_dst_.h;
  bool changed[kScreenH];
  for (int y = 0; y < kScreenH; ++y)
    changed[y] = !same || std::memcmp(small_.get() + y * kScreenW, shown_.get() + y * kScreenW,
                                      kScreenW * 4) != 0;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
  uint8_t* pixels = static_cast<uint8_t*>(surface->pixels) +
                    static_cast<size_t>(dst.y) * surface->pitch + static_cast<size_t>(dst.x) * 4;
  scale_nearest(small_.get(), pixels, surface->pitch, dst.w, dst.h, changed);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  std::memcpy(shown_.get(), small_.get(), kScreenW * kScreenH * 4);
  shown_valid_ = true;
  shown_surface_ = surface;
  shown_pixels_ = surface->pixels;
  shown_w_ = surface->w;
  shown_h_ = surface->h;
  shown_pitch_ = surface->pitch;
  shown_dst_ = dst;
  return true;
}

void SdlVideo::present(const Machine& m) {
  if (!renderer_) return;
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  const FitRect fit = fit_screen(out_w, out_h);
  const SDL_Rect dst{fit.x, fit.y, fit.w, fit.h};
  const bool moved = dst.x != cleared_for_.x || dst.y != cleared_for_.y ||
                     dst.w != cleared_for_.w || dst.h != cleared_for_.h;
  if (!software_ || moved) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    cleared_for_ = dst;
    shown_valid_ = false;
  }
  if (software_ && !renderer_scaling_ && present_scaled_here(m, dst)) {
    SDL_RenderPresent(renderer_);
    return;
  }
  shown_valid_ = false;  // the renderer draws the picture over what was scaled here
  if (!screen_tex_ && !make_screen_texture()) return;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(screen_tex_, nullptr, &pixels, &pitch) == 0) {
    m.screen_argb(static_cast<uint32_t*>(pixels), pitch);
    SDL_UnlockTexture(screen_tex_);
  }
  int kx = 1, ky = 1;
  prescale_factors(fit, &kx, &ky);
  const bool exact = fit.w == kScreenW * kx && fit.h == kScreenH * ky;
  // The smooth second pass costs a software renderer far more than the picture is worth:
  // there every pixel is taken from its nearest one.
  SDL_Texture* scaled =
      (!exact && targets_ && !software_) ? scaled_texture(kScreenW * kx, kScreenH * ky) : nullptr;
  if (scaled && SDL_SetRenderTarget(renderer_, scaled) == 0) {
    SDL_RenderCopy(renderer_, screen_tex_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, scaled, nullptr, &dst);
  } else {
    SDL_RenderCopy(renderer_, screen_tex_, nullptr, &dst);
  }
  SDL_RenderPresent(renderer_);
}

bool SdlVideo::fullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) &
                     (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlVideo::toggle_fullscreen() {
  if (!window_) return;
  if (!fullscreen()) {
    SDL_GetWindowSize(window_, &windowed_w_, &windowed_h_);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_SetWindowFullscreen(window_, 0);
  // Some window systems (a bare X server, some window managers) leave the window, or SDL's
  // idea of it, at the size of the screen, and the picture stays at the fullscreen scale:
  // set the size the window had, so the picture is fitted to it again.
  SDL_SetWindowSize(window_, windowed_w_, windowed_h_);
}

bool SdlVideo::visible() const {
  if (!window_) return false;
  return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

}  // namespace vex
