// The player's window: the phone body with the game's screen inside it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>

namespace vorbix::desktop {

// No window could be opened (no display, or SDL refused).
class WindowError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// SDL's video subsystem for the lifetime of the object.
class SdlVideo {
 public:
  SdlVideo();  // throws WindowError
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

class Window {
 public:
  explicit Window(int scale);  // throws WindowError

  // `preferred`, or the largest smaller scale at which the whole phone fits
  // the display's usable area (never below 1).
  static int fitting_scale(int preferred);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Paints the body, the keys in `held` pressed, and the 240 x 320 RGB565
  // `screen` scaled with nearest-neighbour sampling so pixels stay crisp.
  void present(const uint16_t* screen, const std::set<int32_t>& held);

  uint32_t id() const { return SDL_GetWindowID(window_.get()); }
  int scale() const { return scale_; }

 private:
  struct Deleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };
  int scale_;
  std::unique_ptr<SDL_Window, Deleter> window_;
  std::unique_ptr<SDL_Renderer, Deleter> renderer_;
  std::unique_ptr<SDL_Texture, Deleter> screen_;
};

}  // namespace vorbix::desktop
