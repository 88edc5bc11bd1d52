#include "host/board/uart.h"

#include "host/board/mmio.h"

namespace vorbix::board {
namespace {

constexpr uintptr_t kData = 0x00;
constexpr uintptr_t kFlags = 0x18;
constexpr uintptr_t kInterruptMask = 0x38;
constexpr uint32_t kTransmitFull = 1u << 5;
constexpr uint32_t kReceiveEmpty = 1u << 4;
constexpr uint32_t kReceiveInterrupts = (1u << 4) | (1u << 6);  // RX and RX timeout

}  // namespace

void Uart::listen() {
  reg(base_, kInterruptMask) = kReceiveInterrupts;
}

void Uart::write(std::string_view bytes) {
  for (const char c : bytes) {
    while (reg(base_, kFlags) & kTransmitFull) {
    }
    reg(base_, kData) = static_cast<uint8_t>(c);
  }
}

void Uart::receive() {
  while (!(reg(base_, kFlags) & kReceiveEmpty)) {
    const auto byte = static_cast<uint8_t>(reg(base_, kData));
    const std::size_t next = (head_ + 1) % kRing;
    if (next != tail_) {  // a full ring drops the byte, as a real FIFO would
      ring_[head_] = byte;
      head_ = next;
    }
  }
  // Reading the last byte clears the interrupt; clearing it here could
  // lose one raised by a byte that came after the loop's last look.
}

bool Uart::has_line() const {
  for (std::size_t at = tail_; at != head_; at = (at + 1) % kRing) {
    if (ring_[at] == '\n') return true;
  }
  return false;
}

bool Uart::next_line(char* line, std::size_t size) {
  for (std::size_t at = tail_; at != head_; at = (at + 1) % kRing) {
    if (ring_[at] != '\n') continue;
    std::size_t n = 0;
    for (std::size_t from = tail_; from != at; from = (from + 1) % kRing) {
      if (n + 1 < size && ring_[from] != '\r') line[n++] = static_cast<char>(ring_[from]);
    }
    tail_ = (at + 1) % kRing;
    line[n] = '\0';
    return true;
  }
  return false;
}

}  // namespace vorbix::board
