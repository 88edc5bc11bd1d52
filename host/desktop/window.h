// SPDX-License-Identifier: Apache-2.0
// The player's window: the phone body with the game's screen inside it.
//
// Everything is drawn in software straight into the window's own surface:
// the body once for each size, a key when it changes, and on a flush only
// the screen's rectangle is converted, stretched and sent to the display.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <set>
#include <stdexcept>

#include "host/desktop/keypad.h"
#include "host/desktop/skin.h"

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
  // Called when the display reports an error the player cannot go on from
  // (the window destroyed from outside, the connection lost); it must not
  // return to go on. Null: the process ends with status 1, as Xlib's own
  // handler ends it.
  static void on_display_lost(void (*handler)());
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

struct Size {
  int w = 0;
  int h = 0;
};

class Window {
 public:
  // `scale` window pixels per screen pixel, or 0 for the largest that fits
  // the display's usable area. Throws WindowError.
  Window(int scale, bool fullscreen);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void set_fullscreen(bool on);
  bool fullscreen() const;
  // Keeps the keyboard and the mouse to this window (the window manager's
  // own shortcuts included, where it allows).
  void grab_input();
  void set_title(const char* title);

  // Places the body in the window as it is now, paints it with the keys in
  // `held` pressed and the 240 x 320 RGB565 `screen`, and shows all of it.
  void paint_all(const uint16_t* screen, const std::set<int32_t>& held, SoftKeys soft_keys);
  // Paints and shows only the screen's rectangle.
  void paint_screen(const uint16_t* screen);
  // Paints and shows one key.
  void paint_key(const Button& button, bool pressed, SoftKeys soft_keys);

  const Placement& placement() const { return placement_; }
  uint32_t id() const { return SDL_GetWindowID(window_.get()); }

 private:
  struct Deleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  // The window's pixels; SDL makes a new surface when the size changes.
  SDL_Surface* surface();
  // A renderer that draws on the current surface (the body's painter).
  std::unique_ptr<SDL_Renderer, Deleter> painter(SDL_Surface* target);
  SDL_Rect blit_screen(SDL_Surface* target, const uint16_t* screen);
  // Sizes the hidden window so that, framed, it fits `usable`.
  void fit_with_frame(const SDL_Rect& usable);

  std::unique_ptr<SDL_Window, Deleter> window_;
  // The screen converted to the window's pixel format, before stretching.
  std::unique_ptr<SDL_Surface, Deleter> staging_;
  Placement placement_;
  Size windowed_;  // the window's size before it went full screen
};

}  // namespace vorbix::desktop
