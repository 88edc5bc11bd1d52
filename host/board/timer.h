// SPDX-License-Identifier: Apache-2.0
// The board's clock: SP804 timer 0 at 1 MHz, armed one-shot for the next
// moment the firmware must wake. A periodic tick would cost a wake-up per
// period and, with QEMU's instruction counting, twice the period in virtual
// time per idle period; one shot re-armed for the next due time is exact.
// Elapsed time is the sum of what each shot counted, so it stands still
// while nothing is armed (time held) and the instructions of an event are
// counted when a shot is armed across them.
#pragma once

#include <cstdint>

namespace vorbix::board {

class Clock {
 public:
  // Microseconds counted since start.
  uint64_t now_us() const;
  // Wakes the board `us` microseconds from now (one shot replaces the
  // previous one); 0 disarms it.
  void wake_in(uint64_t us);
  // From the interrupt handler: the shot has run out.
  void expired();

 private:
  void settle() const;
  mutable uint64_t counted_us_ = 0;
  mutable uint32_t armed_ = 0;  // the shot's length; 0: none
};

// A second SP804 timer run across one piece of work: microseconds (with
// QEMU's -icount shift=0, thousands of instructions) between start() and
// stop().
class Stopwatch {
 public:
  void start();
  uint64_t stop();
};

}  // namespace vorbix::board
