// SPDX-License-Identifier: Apache-2.0
// Virtual time: moves only when the front end says so. Everything due at a
// moment (timers, the end of a tune) is ordered by (time, sequence), where
// the sequence is handed out in creation order so ties stay stable.
#pragma once

#include <compare>
#include <cstdint>

#include "host/platform/date_time.h"

namespace vorbix::host {

struct Due {
  uint64_t at_ms = 0;
  uint64_t sequence = 0;
  auto operator<=>(const Due&) const = default;
};

class Clock {
 public:
  explicit Clock(DateTime start) : start_(start) {}

  uint64_t now_ms() const { return now_ms_; }
  // Never goes back.
  void move_to(uint64_t ms) {
    if (ms > now_ms_) now_ms_ = ms;
  }
  uint64_t next_sequence() { return sequence_++; }
  DateTime local_time() const { return add_seconds(start_, now_ms_ / 1000); }

 private:
  DateTime start_;
  uint64_t now_ms_ = 0;
  uint64_t sequence_ = 0;
};

}  // namespace vorbix::host
