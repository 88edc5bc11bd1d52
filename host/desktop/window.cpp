#include "host/desktop/window.h"

#include <string>

#include "host/desktop/keypad.h"
#include "host/desktop/skin.h"

namespace vorbix::desktop {
namespace {

[[noreturn]] void fail(const std::string& what) {
  throw WindowError(what + ": " + SDL_GetError());
}

}  // namespace

SdlVideo::SdlVideo() {
  // A game in a window has no business keeping the screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot open the display");
  // Without a display SDL falls back to drivers that show nothing; a player
  // nobody can see is no use unless someone asked for it by name.
  const std::string driver = SDL_GetCurrentVideoDriver();
  const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(wanted && driver == wanted)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowError("no display to open a window on (SDL offers only its " + driver + " driver)");
  }
}

SdlVideo::~SdlVideo() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window::Window(int scale) : scale_(scale) {
  window_.reset(SDL_CreateWindow("Vorbix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 kBodyWidth * scale, kBodyHeight * scale, SDL_WINDOW_HIDDEN));
  if (!window_) fail("cannot open a window");
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  if (!renderer_) fail("cannot draw in the window");
  screen_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB565,
                                  SDL_TEXTUREACCESS_STREAMING, kScreenRect.w, kScreenRect.h));
  if (!screen_) fail("cannot make the screen texture");
  SDL_SetTextureScaleMode(screen_.get(), SDL_ScaleModeNearest);
  // Shown only now: making the renderer may rebuild the window, and a window
  // that vanished and came back would tell the game it had been hidden.
  SDL_ShowWindow(window_.get());
}

int Window::fitting_scale(int preferred) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return preferred;
  int scale = preferred;
  while (scale > 1 && (kBodyWidth * scale > usable.w || kBodyHeight * scale > usable.h)) --scale;
  return scale;
}

void Window::present(const uint16_t* screen, const std::set<int32_t>& held) {
  SDL_Renderer* renderer = renderer_.get();
  paint_body(renderer, scale_, held);
  SDL_UpdateTexture(screen_.get(), nullptr, screen, kScreenRect.w * sizeof(uint16_t));
  const SDL_Rect target{kScreenRect.x * scale_, kScreenRect.y * scale_, kScreenRect.w * scale_,
                        kScreenRect.h * scale_};
  SDL_RenderCopy(renderer, screen_.get(), nullptr, &target);
  SDL_RenderPresent(renderer);
}

}  // namespace vorbix::desktop
