// SPDX-License-Identifier: Apache-2.0
// The one event queue. Whatever happens (a system event, a key, a timer,
// the end of a tune) becomes a delivery that runs one at a time, never
// inside another: a delivery posted while one runs waits its turn.
#pragma once

#include <deque>
#include <functional>

#include "platform/vm.h"

namespace vorbix::host {

class EventLoop {
 public:
  void set_sysevt_callback(vm_sysevt_callback_t callback) { sysevt_ = callback; }
  void set_key_callback(vm_key_callback_t callback) { key_ = callback; }
  void set_pen_callback(vm_pen_callback_t callback) { pen_ = callback; }
  vm_sysevt_callback_t sysevt_callback() const { return sysevt_; }
  vm_key_callback_t key_callback() const { return key_; }
  vm_pen_callback_t pen_callback() const { return pen_; }

  // Queues a delivery; ignored once the application has exited.
  void post(std::function<void()> delivery);
  // Runs queued deliveries in order until none is left or the application
  // exits. Does nothing when called from inside a delivery.
  void drain();

  // The application ended: whatever is queued is dropped.
  void exit();
  bool exited() const { return exited_; }

 private:
  vm_sysevt_callback_t sysevt_ = nullptr;
  vm_key_callback_t key_ = nullptr;
  vm_pen_callback_t pen_ = nullptr;
  std::deque<std::function<void()>> queue_;
  bool delivering_ = false;
  bool exited_ = false;
};

}  // namespace vorbix::host
