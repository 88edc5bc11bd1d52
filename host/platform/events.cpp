/*
 * Steers one queue of deliveries with two flags, one against nested draining, one for exit.
 */
#include "host/platform/events.h"

#include <utility>

namespace vorbix::host {

void EventLoop::post(std::function<void()> delivery) {
  if (!exited_) queue_.push_back(std::move(delivery));
}

void EventLoop::drain() {
  if (delivering_) return;
  while (!exited_ && !queue_.empty()) {
    // Off the queue before it runs: a delivery may call exit(), which clears the queue.
    auto delivery = std::move(queue_.front());
    queue_.pop_front();
    delivering_ = true;
    delivery();
    delivering_ = false;
  }
}

void EventLoop::exit() {
  exited_ = true;
  queue_.clear();
}

}  // namespace vorbix::host
