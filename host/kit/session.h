// SPDX-License-Identifier: Apache-2.0
// A session: the platform plus what every front end does around it, so the
// desktop player and the page follow one set of input rules and a recording
// made in either replays the same in vorbix-run.
//
// The rules:
//   - a key is pressed once and released once: a press of a held key and a
//     release of a key not held are dropped (a keyboard key and a keypad
//     button for the same phone key make one press);
//   - before the game is hidden every held key is released, so no key stays
//     down while the game cannot see it come up; hide and show are each sent
//     once;
//   - the pen is clamped to the screen, a move to where it already is is
//     dropped, and a move or release with no press before it is dropped;
//   - time moves only forward, to the front end's elapsed time.
// The runner delivers a scenario's lines as they are written: a recording is
// the stream these rules made, so it replays unchanged.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "host/platform/platform.h"
#include "host/platform/surface.h"

namespace vorbix::host {

class Session {
 public:
  explicit Session(Platform& platform) : platform_(platform) {}

  // The screen's size in pixels.
  static constexpr int width() { return kScreenWidth; }
  static constexpr int height() { return kScreenHeight; }

  // From now on every event given to the game is also written to `lines` as
  // a scenario line ("wait N" for the time between), beginning at the
  // launch when called before it.
  void record(std::function<void(std::string_view line)> lines);

  void launch();
  // Moves the game's clock up to `elapsed_ms` since the launch, delivering
  // every timer and tune end on the way; an earlier time changes nothing.
  void advance_to(uint64_t elapsed_ms);
  // How long after `elapsed_ms` the game next needs the clock moved; none
  // when only input can wake it.
  std::optional<uint64_t> wake_in_ms(uint64_t elapsed_ms) const;

  void key(int32_t event, int32_t code);
  void pen(int32_t event, int32_t x, int32_t y);
  void visible(bool shown);
  void quit();
  // Marks a screenshot named `name` in the recording.
  void shot(std::string_view name);

  const std::set<int32_t>& held() const { return held_; }
  bool hidden() const { return hidden_; }
  bool exited() const { return platform_.exited(); }
  Platform& platform() { return platform_; }

 private:
  void write(const std::string& line);
  void send_sys(int32_t message);
  void send_key(int32_t event, int32_t code);

  Platform& platform_;
  std::function<void(std::string_view)> lines_;
  uint64_t written_ms_ = 0;
  std::set<int32_t> held_;
  struct Point {
    int32_t x;
    int32_t y;
  };
  std::optional<Point> pen_;  // where the pen touches while it is down
  bool hidden_ = false;
};

}  // namespace vorbix::host
