/*
 * Turns keyboard bytes into key events in two stages: receive() queues raw bytes in a ring, and
 * next() decodes them later, outside the interrupt. receive() moves only head_ and next() only
 * tail_, so neither overwrites the other's index. Equal indices mean an empty ring.
 */
#include "host/board/keyboard.h"

#include <array>
#include <iterator>

#include "host/board/mmio.h"
#include "host/kit/device_profile.h"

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

struct ScancodeKey {
  uint16_t scancode;  // with host::kScancodeExtended after E0
  int32_t code;
};

constexpr std::size_t scancode_count() {
  std::size_t count = std::size(host::kLetterScancodes);
  for (const host::PhoneKey& key : host::kPhoneKeys) {
    for (const host::KeyboardKey& keyboard : key.keyboard) count += keyboard.scancode ? 1 : 0;
  }
  return count;
}

// Every scancode that presses a phone key, made from the device profile when
// compiling, so the firmware holds these pairs and not the profile's names.
constexpr auto kScancodeKeys = [] {
  // scancode_count() must count just what is filled here: a write past the end would not compile.
  std::array<ScancodeKey, scancode_count()> keys{};
  std::size_t n = 0;
  for (const host::PhoneKey& key : host::kPhoneKeys) {
    for (const host::KeyboardKey& keyboard : key.keyboard) {
      if (keyboard.scancode) keys[n++] = {keyboard.scancode, key.code};
    }
  }
  for (int i = 0; i < 26; ++i) keys[n++] = {host::kLetterScancodes[i], 'A' + i};
  return keys;
}();

}  // namespace

std::optional<int32_t> phone_key(uint8_t scancode, bool extended) {
  const uint16_t sent = (extended ? host::kScancodeExtended : 0) | scancode;
  // Phone keys come before the letters, so they win if a scancode is in both.
  for (const ScancodeKey& key : kScancodeKeys) {
    if (key.scancode == sent) return key.code;
  }
  return std::nullopt;
}

void Keyboard::listen() {
  reg(kKeyboard, kControl) = kEnable | kReceiveInterrupt;
}

void Keyboard::receive() {
  while (reg(kKeyboard, kStatus) & kReceiveFull) {
    // Read even when the ring is full, since the read is what takes the byte from the port; the
    // new byte is then dropped. One slot stays free, so 64 slots hold 63 bytes.
    const auto byte = static_cast<uint8_t>(reg(kKeyboard, kData));
    const std::size_t next = (head_ + 1) % kRing;
    if (next != tail_) {
      ring_[head_] = byte;
      head_ = next;
    }
  }
}

std::optional<KeyEvent> Keyboard::next() {
  // E0 F0 75 sets extended_, then release_, and 75 completes the event. The flags are members, so
  // a sequence cut by an empty ring resumes at the next call.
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
