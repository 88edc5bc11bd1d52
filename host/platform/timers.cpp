/*
 * Keeps repeating timers in a map by id. next_due() only reports the earliest; its caller then
 * uses the id with reschedule() and callback(), which both accept an id already removed.
 */
#include "host/platform/timers.h"

#include <limits>

namespace vorbix::host {

int32_t Timers::create(uint32_t period_ms, vm_timer_callback_t callback) {
  if (refusal_.fires()) return -1;
  if (period_ms == 0 || !callback || next_id_ == std::numeric_limits<int32_t>::max()) return -1;
  const int32_t id = next_id_++;
  timers_.emplace(
      id, Timer{period_ms, callback, Due{clock_.now_ms() + period_ms, clock_.next_sequence()}});
  return id;
}

int32_t Timers::remove(int32_t id) {
  return timers_.erase(id) ? 0 : -1;
}

std::optional<Timers::Firing> Timers::next_due() const {
  std::optional<Firing> best;
  for (const auto& [id, timer] : timers_) {
    if (!best || timer.due < best->due) best = Firing{id, timer.due};
  }
  return best;
}

void Timers::reschedule(int32_t id) {
  auto found = timers_.find(id);
  // Counts from the old due time, not from now, so lateness does not add up: period 100, due at
  // 300, moves to 400.
  if (found != timers_.end()) found->second.due.at_ms += found->second.period_ms;
}

vm_timer_callback_t Timers::callback(int32_t id) const {
  auto found = timers_.find(id);
  return found == timers_.end() ? nullptr : found->second.callback;
}

}  // namespace vorbix::host
