/*
 * Filters input against the held keys, the pen's last point and the hidden flag, then passes on
 * what remains. Each accepted event is written to the recording before the platform gets it, so
 * its line is timed by the clock as it stood before the game reacted. Once the platform has
 * exited, key, pen, visibility and quit calls do nothing.
 */
#include "host/kit/session.h"

#include <algorithm>

#include "host/kit/scenario_lines.h"
#include "platform/vm.h"

namespace vorbix::host {

void Session::record(std::function<void(std::string_view line)> lines) {
  lines_ = std::move(lines);
  // Gaps count from here, so a recording begun mid-session does not open with a wait for the time
  // already played.
  written_ms_ = platform_.elapsed_ms();
}

void Session::write(const std::string& line) {
  if (!lines_) return;
  const uint64_t now = platform_.elapsed_ms();
  // After a line at 1000 ms, one at 1250 ms is preceded by "wait 250"; lines at the same
  // millisecond get no wait.
  if (now > written_ms_) lines_(wait_line(now - written_ms_));
  written_ms_ = std::max(written_ms_, now);
  lines_(line);
}

void Session::launch() {
  write(std::string(kStartLine));
  platform_.launch();
}

void Session::advance_to(uint64_t elapsed_ms) {
  if (elapsed_ms > platform_.elapsed_ms()) platform_.advance(elapsed_ms - platform_.elapsed_ms());
}

std::optional<uint64_t> Session::wake_in_ms(uint64_t elapsed_ms) const {
  const std::optional<uint64_t> due = platform_.next_due_in_ms();
  if (!due) return std::nullopt;
  // The platform's clock may lag the caller's: due in 100 ms with the platform at 500 and the
  // caller at 530 leaves 70. An overdue event gives 0.
  const uint64_t behind =
      elapsed_ms > platform_.elapsed_ms() ? elapsed_ms - platform_.elapsed_ms() : 0;
  return *due > behind ? *due - behind : 0;
}

void Session::send_key(int32_t event, int32_t code) {
  write(key_line(event, code));
  platform_.key_event(event, code);
}

void Session::key(int32_t event, int32_t code) {
  if (platform_.exited()) return;
  if (event == VM_KEY_EVENT_PRESSED) {
    if (!held_.insert(code).second) return;
  } else if (event == VM_KEY_EVENT_RELEASED) {
    if (held_.erase(code) == 0) return;
  }
  send_key(event, code);
}

void Session::pen(int32_t event, int32_t x, int32_t y) {
  if (platform_.exited()) return;
  // Clamped before the comparison below, so a drag that stays beyond a corner repeats one point
  // and is dropped.
  const Point point{std::clamp(x, 0, width() - 1), std::clamp(y, 0, height() - 1)};
  if (event == VM_PEN_EVENT_PRESSED) {
    if (pen_) return;
    pen_ = point;
  } else if (event == VM_PEN_EVENT_MOVED) {
    if (!pen_ || (pen_->x == point.x && pen_->y == point.y)) return;
    pen_ = point;
  } else if (event == VM_PEN_EVENT_RELEASED) {
    if (!pen_) return;
    pen_.reset();
  }
  write(pen_line(event, point.x, point.y));
  platform_.pen_event(event, point.x, point.y);
}

void Session::send_sys(int32_t message) {
  write(sys_line(message));
  platform_.system_event(message);
}

void Session::visible(bool shown) {
  if (platform_.exited() || shown != hidden_) return;
  if (!shown) {
    // Copied: each release changes the set.
    const std::set<int32_t> keys = held_;
    // Released through key(), which records each release and empties held_, before the hidden
    // message goes out.
    for (const int32_t code : keys) key(VM_KEY_EVENT_RELEASED, code);
  }
  hidden_ = !shown;
  send_sys(shown ? VM_SYSEVT_SHOWN : VM_SYSEVT_HIDDEN);
}

void Session::quit() {
  if (!platform_.exited()) send_sys(VM_SYSEVT_QUIT);
}

void Session::shot(std::string_view name) {
  write(shot_line(name));
}

}  // namespace vorbix::host
