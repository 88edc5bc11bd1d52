/*
 * Plays one game session in real time, turning window events and elapsed time into session calls
 * and the session's results into repaints. run() launches the session, then loops: sleep, move the
 * game's clock up, deliver the queued events, check the leaving chord, repaint. The key handlers
 * and on_window() don't paint; they leave marks in changed_keys_ and body_dirty_, which
 * redraw_if_changed() uses to paint as little as it can. quitting_ separates a player who leaves
 * from a game that exits by itself.
 */
#include "host/desktop/player.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "host/desktop/keymap.h"
#include "host/desktop/screenshot.h"
#include "platform/vm.h"

namespace vorbix::desktop {
namespace {

bool leave_chord_held() {
  const Uint8* keys = SDL_GetKeyboardState(nullptr);
  return keys[SDL_SCANCODE_Q] && (keys[SDL_SCANCODE_LCTRL] || keys[SDL_SCANCODE_RCTRL]) &&
         (keys[SDL_SCANCODE_LALT] || keys[SDL_SCANCODE_RALT]);
}

}  // namespace

Player::Player(host::Platform& platform, Window& window, Recorder& recorder,
               PlayerSettings settings)
    : platform_(platform),
      session_(platform),
      window_(window),
      recorder_(recorder),
      settings_(std::move(settings)) {
  if (settings_.kiosk) window_.grab_input();
  // Attached here, before run() launches the session, so the recorder is in place from the launch
  // on.
  if (recorder_.recording())
    session_.record([this](std::string_view line) { recorder_.line(line); });
}

Player::Ending Player::run() {
  // Backdated by the time the platform's clock already shows, so elapsed() carries on from there:
  // at 1000 SDL ticks with 300 ms elapsed this is 700, and elapsed() starts at 300.
  launch_ticks_ = SDL_GetTicks64() - platform_.elapsed_ms();
  session_.launch();
  redraw_if_changed();
  if (settings_.after_first_frame) settings_.after_first_frame();
  while (!quitting_ && !platform_.exited()) {
    std::optional<SDL_Event> event = wait();
    catch_up();
    // The queue is emptied before anything is painted, so a burst of mouse moves costs one
    // repaint. The clock is moved up before each event, so timers already due run ahead of it.
    while (event && !quitting_ && !platform_.exited()) {
      handle(*event);
      SDL_Event next;
      if (SDL_PollEvent(&next) == 0) break;
      event = next;
      catch_up();
    }
    // Runs on timeouts too: a chord held still sends no event, and wait() wakes just for this
    // check.
    watch_leave_chord();
    redraw_if_changed();
  }
  // Only quit() sets quitting_, so a kiosk restarts when the game exits by itself but not after
  // the chord or SDL_QUIT.
  return settings_.kiosk && !quitting_ ? Ending::kRestart : Ending::kEnded;
}

uint64_t Player::elapsed() const {
  return SDL_GetTicks64() - launch_ticks_;
}

void Player::catch_up() {
  session_.advance_to(elapsed());
}

std::optional<SDL_Event> Player::wait() {
  // Empty when no timer is pending; without a chord the wait then lasts until an event comes. With
  // a timer due in 800 ms and a chord held for 1500, the sleep is the chord's remaining 500.
  std::optional<uint64_t> sleep = session_.wake_in_ms(elapsed());
  if (chord_since_) {
    const uint64_t held = SDL_GetTicks64() - *chord_since_;
    const uint64_t left = held < kLeaveChordMs ? kLeaveChordMs - held : 0;
    sleep = std::min(sleep.value_or(left), left);
  }
  SDL_Event event;
  // SDL takes the timeout as an int. A longer sleep is cut to INT_MAX and ends early, which just
  // costs one more turn of the loop.
  const int got =
      sleep ? SDL_WaitEventTimeout(&event, static_cast<int>(std::min<uint64_t>(*sleep, INT_MAX)))
            : SDL_WaitEvent(&event);
  if (got == 0) return std::nullopt;
  return event;
}

void Player::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      // A signal or the session ending: no window is left to play in.
      quit();
      break;
    case SDL_WINDOWEVENT:
      on_window(event.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      on_key(event.key);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      on_mouse_button(event.button);
      break;
    case SDL_MOUSEMOTION:
      on_mouse_motion(event.motion);
      break;
    default:
      break;
  }
}

void Player::on_window(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      changed_keys_.insert(session_.held().begin(), session_.held().end());
      session_.visible(false);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
      session_.visible(true);
      body_dirty_ = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      body_dirty_ = true;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      if (!settings_.kiosk) quit();
      break;
    default:
      break;
  }
}

void Player::on_key(const SDL_KeyboardEvent& event) {
  // Auto-repeat is dropped, so a key held down reaches the game as one press and one release.
  if (event.repeat) return;
  const bool down = event.type == SDL_KEYDOWN;
  const SDL_Keycode key = event.keysym.sym;
  if (key == SDLK_F12) {
    if (down) screenshot();
    return;
  }
  if (key == SDLK_F11) {
    if (down && !settings_.kiosk) window_.set_fullscreen(!window_.fullscreen());
    return;
  }
  // In kiosk mode Ctrl belongs to the leaving chord; F1 stays the soft key.
  if (settings_.kiosk && (key == SDLK_LCTRL || key == SDLK_RCTRL)) return;
  std::optional<int32_t> code = phone_key_for(key);
  if (!code) return;
  send_key(down ? VM_KEY_EVENT_PRESSED : VM_KEY_EVENT_RELEASED, *code);
}

void Player::on_mouse_button(const SDL_MouseButtonEvent& event) {
  if (event.button != SDL_BUTTON_LEFT) return;
  const Placement& placement = window_.placement();
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    if (std::optional<ScreenPoint> point = placement.screen_point(event.x, event.y)) {
      pen_down_ = true;
      session_.pen(VM_PEN_EVENT_PRESSED, point->x, point->y);
    } else if (const Button* button = placement.button_at(event.x, event.y)) {
      clicked_key_ = button->key;
      send_key(VM_KEY_EVENT_PRESSED, button->key);
    }
    return;
  }
  // A release follows what the press began, not where the mouse is now: dragging off a keypad
  // button still releases its key, and a pen lifted outside the screen ends at the nearest edge.
  if (pen_down_) {
    const ScreenPoint point = placement.clamped_screen_point(event.x, event.y);
    pen_down_ = false;
    session_.pen(VM_PEN_EVENT_RELEASED, point.x, point.y);
  }
  if (clicked_key_) {
    const int32_t key = *clicked_key_;
    clicked_key_.reset();
    send_key(VM_KEY_EVENT_RELEASED, key);
  }
}

void Player::on_mouse_motion(const SDL_MouseMotionEvent& event) {
  if (!pen_down_) return;
  // The pen stays on the glass when the mouse wanders off the screen.
  const ScreenPoint point = window_.placement().clamped_screen_point(event.x, event.y);
  session_.pen(VM_PEN_EVENT_MOVED, point.x, point.y);
}

void Player::send_key(int32_t event, int32_t code) {
  changed_keys_.insert(code);  // the key's picture changes
  session_.key(event, code);
}

void Player::quit() {
  if (quitting_) return;
  // A closed window is gone whether or not the game takes its leave.
  quitting_ = true;
  session_.quit();
}

// Polls the keyboard's state, since on_key() drops Ctrl in kiosk mode. A chord first seen at 5000
// ticks quits at 7000; letting go of any part of it before then starts the count over.
void Player::watch_leave_chord() {
  if (!settings_.kiosk) return;
  if (!leave_chord_held()) {
    chord_since_.reset();
    return;
  }
  const uint64_t now = SDL_GetTicks64();
  if (!chord_since_) chord_since_ = now;
  if (now - *chord_since_ >= kLeaveChordMs) quit();
}

void Player::screenshot() {
  try {
    const std::filesystem::path file = write_screenshot(platform_.screen(), settings_.shots);
    // Told to the session only once the file is written; a failed screenshot is reported on stderr
    // and play goes on.
    session_.shot(file.stem().string());
    std::fprintf(stderr, "vorbix: screenshot written to %s\n", file.string().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorbix: %s\n", e.what());
  }
}

void Player::redraw_if_changed() {
  // The marks are kept while hidden, for the first repaint afterwards.
  if (session_.hidden()) return;
  const SoftKeys soft_keys = settings_.soft_keys ? settings_.soft_keys() : SoftKeys{};
  if (body_dirty_) {
    window_.paint_all(platform_.screen(), session_.held(), soft_keys);
  } else {
    // The game can change what a soft key does without a key event, so both are marked when the
    // pair differs from the one last painted.
    if (soft_keys != shown_soft_keys_) {
      changed_keys_.insert({VM_KEY_LEFT_SOFTKEY, VM_KEY_RIGHT_SOFTKEY});
    }
    for (int32_t key : changed_keys_) {
      // A key code without a button on the keypad has nothing to paint.
      if (const Button* button = button_for_key(key)) {
        window_.paint_key(*button, session_.held().contains(key), soft_keys);
      }
    }
    if (shown_flush_ != platform_.flush_count()) window_.paint_screen(platform_.screen());
  }
  shown_flush_ = platform_.flush_count();
  shown_soft_keys_ = soft_keys;
  changed_keys_.clear();
  body_dirty_ = false;
}

}  // namespace vorbix::desktop
