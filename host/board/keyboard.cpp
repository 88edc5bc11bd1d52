#include "host/board/keyboard.h"

#include "host/board/mmio.h"
#include "platform/vm.h"

namespace vorbix::board {
namespace {

constexpr uintptr_t kControl = 0x00;
constexpr uintptr_t kStatus = 0x04;
constexpr uintptr_t kData = 0x08;
constexpr uint32_t kEnable = 1u << 2;
constexpr uint32_t kReceiveInterrupt = 1u << 4;
constexpr uint32_t kReceiveFull = 1u << 4;
constexpr uint8_t kExtended = 0xE0;
constexpr uint8_t kRelease = 0xF0;

// Set 2 codes of the keys 0-9 and A-Z, in that order.
constexpr uint8_t kDigits[10] = {0x45, 0x16, 0x1E, 0x26, 0x25, 0x2E, 0x36, 0x3D, 0x3E, 0x46};
constexpr uint8_t kKeypadDigits[10] = {0x70, 0x69, 0x72, 0x7A, 0x6B, 0x73, 0x74, 0x6C, 0x75, 0x7D};
constexpr uint8_t kLetters[26] = {0x1C, 0x32, 0x21, 0x23, 0x24, 0x2B, 0x34, 0x33, 0x43,
                                  0x3B, 0x42, 0x4B, 0x3A, 0x31, 0x44, 0x4D, 0x15, 0x2D,
                                  0x1B, 0x2C, 0x3C, 0x2A, 0x1D, 0x22, 0x35, 0x1A};

}  // namespace

std::optional<int32_t> phone_key(uint8_t scancode, bool extended) {
  if (extended) {
    switch (scancode) {
      case 0x75:
        return VM_KEY_UP;
      case 0x72:
        return VM_KEY_DOWN;
      case 0x6B:
        return VM_KEY_LEFT;
      case 0x74:
        return VM_KEY_RIGHT;
      case 0x5A:
        return VM_KEY_OK;  // the keypad's Enter
      default:
        return std::nullopt;
    }
  }
  switch (scancode) {
    case 0x5A:
    case 0x29:
      return VM_KEY_OK;
    case 0x05:
      return VM_KEY_LEFT_SOFTKEY;
    case 0x06:
    case 0x76:
    case 0x66:
      return VM_KEY_RIGHT_SOFTKEY;
    default:
      break;
  }
  for (int i = 0; i < 10; ++i) {
    if (scancode == kDigits[i] || scancode == kKeypadDigits[i]) return '0' + i;
  }
  for (int i = 0; i < 26; ++i) {
    if (scancode == kLetters[i]) return 'A' + i;
  }
  return std::nullopt;
}

void Keyboard::listen() {
  reg(kKeyboard, kControl) = kEnable | kReceiveInterrupt;
}

void Keyboard::receive() {
  while (reg(kKeyboard, kStatus) & kReceiveFull) {
    const auto byte = static_cast<uint8_t>(reg(kKeyboard, kData));
    const std::size_t next = (head_ + 1) % kRing;
    if (next != tail_) {
      ring_[head_] = byte;
      head_ = next;
    }
  }
}

std::optional<KeyEvent> Keyboard::next() {
  while (tail_ != head_) {
    const uint8_t byte = ring_[tail_];
    tail_ = (tail_ + 1) % kRing;
    if (byte == kExtended) {
      extended_ = true;
    } else if (byte == kRelease) {
      release_ = true;
    } else {
      const auto code = phone_key(byte, extended_);
      const bool pressed = !release_;
      extended_ = release_ = false;
      if (code) return KeyEvent{pressed, *code};
    }
  }
  return std::nullopt;
}

}  // namespace vorbix::board
