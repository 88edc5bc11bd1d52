// The real-time loop: wall-clock time and the window's input go to the game,
// the game's screen comes back to the window.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <set>

#include "host/core/platform.h"
#include "host/desktop/keypad.h"
#include "host/desktop/recorder.h"
#include "host/desktop/window.h"

namespace vorbix::desktop {

class Player {
 public:
  Player(host::Platform& platform, Window& window, Recorder& recorder);

  // Launches the game and plays until it ends or the window is closed.
  void run();

 private:
  // Moves the game's clock up to the wall clock, delivering due timers.
  void catch_up();
  // Sleeps until an event arrives or the game's next timer falls due.
  std::optional<SDL_Event> wait();
  void handle(const SDL_Event& event);
  void on_window(const SDL_WindowEvent& event);
  void on_key(const SDL_KeyboardEvent& event);
  void on_mouse_button(const SDL_MouseButtonEvent& event);
  void on_mouse_motion(const SDL_MouseMotionEvent& event);
  void send_key(int32_t event, int32_t code);
  void send_pen(int32_t event, ScreenPoint point);
  void send_sys(int32_t message);
  void quit();
  void screenshot();
  void redraw_if_changed();

  host::Platform& platform_;
  Window& window_;
  Recorder& recorder_;
  uint64_t clock_ticks_ = 0;  // the wall clock (SDL ticks) the game has caught up with
  std::optional<uint64_t> shown_flush_;
  bool dirty_ = true;  // the window needs painting whatever the game did
  bool hidden_ = false;
  bool quitting_ = false;
  std::set<int32_t> held_;              // phone keys drawn pressed
  std::optional<int32_t> clicked_key_;  // keypad button held down with the mouse
  std::optional<ScreenPoint> pen_;      // where the pen touches the screen
};

}  // namespace vorbix::desktop
