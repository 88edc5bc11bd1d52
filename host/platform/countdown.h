// SPDX-License-Identifier: Apache-2.0
// An injected fault aimed at the nth call of its kind from now.
#pragma once

namespace vorbix::host {

class Countdown {
 public:
  // The nth call from now (1 = the next) fails; 0 or less cancels.
  void arm(int nth) { left_ = nth > 0 ? nth : 0; }
  // Counts one call; true for the one the fault is aimed at.
  bool fires() { return left_ > 0 && --left_ == 0; }

 private:
  int left_ = 0;
};

}  // namespace vorbix::host
