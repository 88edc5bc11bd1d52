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
    : platform_(platform), window_(window), recorder_(recorder), settings_(std::move(settings)) {
  if (settings_.kiosk) window_.grab_input();
}

Player::Ending Player::run() {
  clock_ticks_ = SDL_GetTicks64();
  recorder_.start(platform_.elapsed_ms());
  platform_.launch();
  redraw_if_changed();
  if (settings_.after_first_frame) settings_.after_first_frame();
  while (!quitting_ && !platform_.exited()) {
    std::optional<SDL_Event> event = wait();
    catch_up();
    while (event && !quitting_ && !platform_.exited()) {
      handle(*event);
      SDL_Event next;
      if (SDL_PollEvent(&next) == 0) break;
      event = next;
      catch_up();
    }
    watch_leave_chord();
    redraw_if_changed();
  }
  return settings_.kiosk && !quitting_ ? Ending::kRestart : Ending::kEnded;
}

void Player::catch_up() {
  const uint64_t now = SDL_GetTicks64();
  if (now <= clock_ticks_) return;
  platform_.advance(now - clock_ticks_);
  clock_ticks_ = now;
}

std::optional<SDL_Event> Player::wait() {
  std::optional<uint64_t> sleep;
  if (std::optional<uint64_t> due = platform_.next_due_in_ms()) {
    const uint64_t behind = SDL_GetTicks64() - clock_ticks_;
    sleep = *due > behind ? *due - behind : 0;
  }
  if (chord_since_) {
    const uint64_t held = SDL_GetTicks64() - *chord_since_;
    const uint64_t left = held < kLeaveChordMs ? kLeaveChordMs - held : 0;
    sleep = std::min(sleep.value_or(left), left);
  }
  SDL_Event event;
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
      if (!hidden_) {
        hidden_ = true;
        send_sys(VM_SYSEVT_HIDDEN);
      }
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
      if (hidden_) {
        hidden_ = false;
        send_sys(VM_SYSEVT_SHOWN);
      }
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
  if (down) {
    held_.insert(*code);
  } else {
    held_.erase(*code);
  }
  send_key(down ? VM_KEY_EVENT_PRESSED : VM_KEY_EVENT_RELEASED, *code);
}

void Player::on_mouse_button(const SDL_MouseButtonEvent& event) {
  if (event.button != SDL_BUTTON_LEFT) return;
  const Placement& placement = window_.placement();
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    if (std::optional<ScreenPoint> point = placement.screen_point(event.x, event.y)) {
      pen_ = point;
      send_pen(VM_PEN_EVENT_PRESSED, *point);
    } else if (const Button* button = placement.button_at(event.x, event.y)) {
      clicked_key_ = button->key;
      held_.insert(button->key);
      send_key(VM_KEY_EVENT_PRESSED, button->key);
    }
    return;
  }
  if (pen_) {
    const ScreenPoint point = placement.clamped_screen_point(event.x, event.y);
    pen_.reset();
    send_pen(VM_PEN_EVENT_RELEASED, point);
  }
  if (clicked_key_) {
    const int32_t key = *clicked_key_;
    clicked_key_.reset();
    held_.erase(key);
    send_key(VM_KEY_EVENT_RELEASED, key);
  }
}

void Player::on_mouse_motion(const SDL_MouseMotionEvent& event) {
  if (!pen_) return;
  // The pen stays on the glass when the mouse wanders off the screen.
  const ScreenPoint point = window_.placement().clamped_screen_point(event.x, event.y);
  if (point.x == pen_->x && point.y == pen_->y) return;
  pen_ = point;
  send_pen(VM_PEN_EVENT_MOVED, point);
}

void Player::send_key(int32_t event, int32_t code) {
  changed_keys_.insert(code);  // the key's picture changes
  recorder_.key(platform_.elapsed_ms(), event, code);
  platform_.key_event(event, code);
}

void Player::send_pen(int32_t event, ScreenPoint point) {
  recorder_.pen(platform_.elapsed_ms(), event, point.x, point.y);
  platform_.pen_event(event, point.x, point.y);
}

void Player::send_sys(int32_t message) {
  recorder_.sys(platform_.elapsed_ms(), message);
  platform_.system_event(message);
}

void Player::quit() {
  if (quitting_) return;
  // A closed window is gone whether or not the game takes its leave.
  quitting_ = true;
  send_sys(VM_SYSEVT_QUIT);
}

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
    recorder_.shot(platform_.elapsed_ms(), file.stem().string());
    std::fprintf(stderr, "vorbix: screenshot written to %s\n", file.string().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorbix: %s\n", e.what());
  }
}

void Player::redraw_if_changed() {
  if (hidden_) return;
  const SoftKeys soft_keys = settings_.soft_keys ? settings_.soft_keys() : SoftKeys{};
  if (body_dirty_) {
    window_.paint_all(platform_.screen(), held_, soft_keys);
  } else {
    if (soft_keys != shown_soft_keys_) {
      changed_keys_.insert({VM_KEY_LEFT_SOFTKEY, VM_KEY_RIGHT_SOFTKEY});
    }
    for (int32_t key : changed_keys_) {
      if (const Button* button = button_for_key(key)) {
        window_.paint_key(*button, held_.contains(key), soft_keys);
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
