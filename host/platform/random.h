// SPDX-License-Identifier: Apache-2.0
// The C library's pseudo-random generator, the same on every host.
//
// The game draws its questions and palettes from rand() after one srand().
// Each C library has its own sequence, so the host supplies rand and srand
// itself, with glibc's sequence (its additive generator of degree 31), and a
// seed gives the same game in the desktop player, the runner and the browser.
#pragma once

#include <cstdint>

namespace vorbix::host {

class Random {
 public:
  explicit Random(uint32_t seed = 1) { seed_with(seed); }
  void seed_with(uint32_t seed);
  // 0 .. 2^31 - 1.
  int32_t next();

 private:
  static constexpr int kDegree = 31;
  static constexpr int kSeparation = 3;
  uint32_t state_[kDegree] = {};
  int front_ = kSeparation;  // index of the newer term
  int rear_ = 0;             // index of the older one
};

}  // namespace vorbix::host
