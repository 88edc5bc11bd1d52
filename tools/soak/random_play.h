// SPDX-License-Identifier: Apache-2.0
// Random play as an impatient child (or a sticky keypad) gives it, with the
// platform's refusals mixed in: each event is one scenario line, so a stream
// written out replays exactly what was played.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace vorbix::soak {

class RandomPlay {
 public:
  explicit RandomPlay(uint32_t seed) : engine_(seed) {}

  // The next event as a scenario line, chosen for the game as it stands now
  // (its screen and menu focus). `hidden`: the application is in the
  // background.
  std::string next(bool hidden);

 private:
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
  bool chance(double percent) {
    return std::uniform_real_distribution<double>(0, 100)(engine_) < percent;
  }
  std::string key();
  std::string pen();
  std::string fault();

  std::mt19937 engine_;
  int size_fault_left_ = 0;  // events until an armed fail-alloc-over is cancelled
};

}  // namespace vorbix::soak
