#include "host/desktop/player.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "host/desktop/keymap.h"
#include "host/desktop/screenshot.h"
#include "platform/vm.h"

namespace vorbix::desktop {

Player::Player(host::Platform& platform, Window& window, Recorder& recorder)
    : platform_(platform), window_(window), recorder_(recorder) {}

void Player::run() {
  clock_ticks_ = SDL_GetTicks64();
  recorder_.start(platform_.elapsed_ms());
  platform_.launch();
  redraw_if_changed();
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
    redraw_if_changed();
  }
}

void Player::catch_up() {
  const uint64_t now = SDL_GetTicks64();
  if (now <= clock_ticks_) return;
  platform_.advance(now - clock_ticks_);
  clock_ticks_ = now;
}

std::optional<SDL_Event> Player::wait() {
  SDL_Event event;
  std::optional<uint64_t> due = platform_.next_due_in_ms();
  int got = 0;
  if (!due) {
    got = SDL_WaitEvent(&event);
  } else {
    const uint64_t behind = SDL_GetTicks64() - clock_ticks_;
    const uint64_t sleep = *due > behind ? *due - behind : 0;
    got = SDL_WaitEventTimeout(&event, static_cast<int>(std::min<uint64_t>(sleep, INT_MAX)));
  }
  if (got == 0) return std::nullopt;
  return event;
}

void Player::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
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
      dirty_ = true;
      break;
    case SDL_WINDOWEVENT_CLOSE:
      quit();
      break;
    default:
      break;
  }
}

void Player::on_key(const SDL_KeyboardEvent& event) {
  if (event.repeat) return;
  const bool down = event.type == SDL_KEYDOWN;
  if (event.keysym.sym == SDLK_F12) {
    if (down) screenshot();
    return;
  }
  std::optional<int32_t> code = phone_key_for(event.keysym.sym);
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
  const int scale = window_.scale();
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    if (std::optional<ScreenPoint> point = screen_point(event.x, event.y, scale)) {
      pen_ = point;
      send_pen(VM_PEN_EVENT_PRESSED, *point);
    } else if (const Button* button = button_at(event.x / scale, event.y / scale)) {
      clicked_key_ = button->key;
      held_.insert(button->key);
      send_key(VM_KEY_EVENT_PRESSED, button->key);
    }
    return;
  }
  if (pen_) {
    const ScreenPoint point = clamped_screen_point(event.x, event.y, scale);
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
  const ScreenPoint point = clamped_screen_point(event.x, event.y, window_.scale());
  if (point.x == pen_->x && point.y == pen_->y) return;
  pen_ = point;
  send_pen(VM_PEN_EVENT_MOVED, point);
}

void Player::send_key(int32_t event, int32_t code) {
  dirty_ = true;  // the key's picture changes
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

void Player::screenshot() {
  try {
    const std::filesystem::path file = write_screenshot(platform_.screen());
    recorder_.shot(platform_.elapsed_ms(), file.stem().string());
    std::printf("vorbix: screenshot written to %s\n", file.string().c_str());
    std::fflush(stdout);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vorbix: %s\n", e.what());
  }
}

void Player::redraw_if_changed() {
  if (hidden_) return;
  const uint64_t flushes = platform_.flush_count();
  if (!dirty_ && shown_flush_ == flushes) return;
  window_.present(platform_.screen(), held_);
  shown_flush_ = flushes;
  dirty_ = false;
}

}  // namespace vorbix::desktop
