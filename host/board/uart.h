// SPDX-License-Identifier: Apache-2.0
// A PL011 UART: bytes out by polling, bytes in by interrupt into a ring
// that the main loop drains.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vorbix::board {

class Uart {
 public:
  explicit Uart(uintptr_t base) : base_(base) {}
  // Enables the receive interrupts (the caller unmasks the line).
  void listen();
  void write(std::string_view bytes);
  // Moves every received byte into the ring; from the interrupt handler.
  void receive();
  // The next complete line (without its newline) into `line`; false when
  // none has arrived whole. A line longer than the buffer is cut.
  bool next_line(char* line, std::size_t size);
  // True when a whole line waits.
  bool has_line() const;

 private:
  uintptr_t base_;
  static constexpr std::size_t kRing = 256;
  volatile uint8_t ring_[kRing] = {};
  volatile std::size_t head_ = 0;  // written by the handler
  volatile std::size_t tail_ = 0;  // moved by the main loop
};

}  // namespace vorbix::board
