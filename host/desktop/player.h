// SPDX-License-Identifier: Apache-2.0
// The real-time loop: wall-clock time and the window's input go to the game,
// the game's screen comes back to the window.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "host/desktop/keypad.h"
#include "host/desktop/recorder.h"
#include "host/desktop/skin.h"
#include "host/desktop/window.h"
#include "host/kit/session.h"
#include "host/platform/platform.h"

namespace vorbix::desktop {

struct PlayerSettings {
  // Full screen for a child: the window's close and F11 are ignored, the
  // game's exit asks for a fresh start, and only the leaving chord ends it.
  bool kiosk = false;
  std::filesystem::path shots;          // where F12 writes
  std::function<SoftKeys()> soft_keys;  // what the soft keys do now; null: nothing known
  // Runs once the first frame is on the display: what can wait, such as
  // loading the soundfont for a welcome screen that plays no tune.
  std::function<void()> after_first_frame;
};

// How long Ctrl+Alt+Q must be held to leave kiosk mode.
inline constexpr uint64_t kLeaveChordMs = 2000;

class Player {
 public:
  Player(host::Platform& platform, Window& window, Recorder& recorder, PlayerSettings settings);

  enum class Ending {
    kEnded,    // the game ended or the window was closed
    kRestart,  // kiosk mode: the game ended and wants starting again
  };
  // Launches the game and plays until it ends or the window is closed.
  Ending run();

 private:
  // Moves the game's clock up to the wall clock, delivering due timers.
  void catch_up();
  uint64_t elapsed() const;  // the wall clock's milliseconds since the launch
  // Sleeps until an event arrives, the game's next timer falls due or the
  // leaving chord has been held long enough.
  std::optional<SDL_Event> wait();
  void handle(const SDL_Event& event);
  void on_window(const SDL_WindowEvent& event);
  void on_key(const SDL_KeyboardEvent& event);
  void on_mouse_button(const SDL_MouseButtonEvent& event);
  void on_mouse_motion(const SDL_MouseMotionEvent& event);
  void send_key(int32_t event, int32_t code);
  void quit();
  void screenshot();
  void watch_leave_chord();
  void redraw_if_changed();

  host::Platform& platform_;
  host::Session session_;
  Window& window_;
  Recorder& recorder_;
  PlayerSettings settings_;
  uint64_t launch_ticks_ = 0;  // the wall clock (SDL ticks) at the launch
  std::optional<uint64_t> shown_flush_;
  bool body_dirty_ = true;  // the whole window needs painting
  bool quitting_ = false;
  std::set<int32_t> changed_keys_;       // keys to paint again
  SoftKeys shown_soft_keys_;             // what the soft keys show
  std::optional<int32_t> clicked_key_;   // keypad button held down with the mouse
  bool pen_down_ = false;                // the mouse button went down on the screen
  std::optional<uint64_t> chord_since_;  // SDL ticks when Ctrl+Alt+Q went down together
};

}  // namespace vorbix::desktop
