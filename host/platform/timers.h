// SPDX-License-Identifier: Apache-2.0
// Repeating timers on the virtual clock. Ids count up from 0 and are never
// reused, so a stale id the application still holds cannot hit a new timer.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "host/platform/clock.h"
#include "host/platform/countdown.h"
#include "platform/vm.h"

namespace vorbix::host {

class Timers {
 public:
  explicit Timers(Clock& clock) : clock_(clock) {}

  // Negative for a zero period (it would fire forever at one instant) or no
  // callback.
  int32_t create(uint32_t period_ms, vm_timer_callback_t callback);
  // 0 when the timer existed, negative for an unknown id.
  int32_t remove(int32_t id);
  int count() const { return static_cast<int>(timers_.size()); }
  // The nth create from now (1 = the next) is refused, as a handset does when
  // it runs out of timers; 0 cancels.
  void refuse_nth(int nth) { refusal_.arm(nth); }

  struct Firing {
    int32_t id;
    Due due;
  };
  // The earliest due timer, if any.
  std::optional<Firing> next_due() const;
  // Moves timer `id` on by one period; called once it has fallen due.
  void reschedule(int32_t id);
  // The callback of `id`; null once the timer is gone.
  vm_timer_callback_t callback(int32_t id) const;

 private:
  struct Timer {
    uint32_t period_ms;
    vm_timer_callback_t callback;
    Due due;
  };
  Clock& clock_;
  std::map<int32_t, Timer> timers_;
  int32_t next_id_ = 0;
  Countdown refusal_;
};

}  // namespace vorbix::host
