// SPDX-License-Identifier: Apache-2.0
// The PL050 keyboard port as the phone's keypad: scancode set 2 bytes,
// received by interrupt, turned into the phone's key events. The keys are
// the desktop player's, by the scancodes the device profile gives them
// (host/kit/device_profile.h; docs/board.md lists them).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace vorbix::board {

struct KeyEvent {
  bool pressed;
  int32_t code;  // the phone's key code
};

class Keyboard {
 public:
  // Enables the port and its receive interrupt (the caller unmasks the line).
  void listen();
  // Moves every received byte into the ring; from the interrupt handler.
  void receive();
  // The next whole key event; bytes of keys the phone lacks are dropped.
  std::optional<KeyEvent> next();
  bool pending() const { return head_ != tail_; }

 private:
  static constexpr std::size_t kRing = 64;
  volatile uint8_t ring_[kRing] = {};
  volatile std::size_t head_ = 0;
  volatile std::size_t tail_ = 0;
  bool extended_ = false;
  bool release_ = false;
};

// The phone's key for a set 2 scancode (`extended`: after E0); none for a
// key the phone lacks.
std::optional<int32_t> phone_key(uint8_t scancode, bool extended);

}  // namespace vorbix::board
