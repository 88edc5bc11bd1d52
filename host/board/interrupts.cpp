/*
 * Unmasks device lines and reads the raised ones; a secondary line needs both its own enable and
 * kSicLine's.
 */
#include "host/board/interrupts.h"

#include "host/board/mmio.h"

namespace vorbix::board {
namespace {

constexpr uintptr_t kStatus = 0x000;
constexpr uintptr_t kEnable = 0x010;
constexpr uintptr_t kSecondaryEnableSet = 0x08;

}  // namespace

void enable_line(int line) {
  // Zero bits change nothing here, so lines enabled earlier stay on.
  reg(kInterrupts, kEnable) = 1u << line;
}

void enable_secondary_line(int line) {
  reg(kSecondaryInterrupts, kSecondaryEnableSet) = 1u << line;
  enable_line(kSicLine);
}

uint32_t raised_lines() {
  return reg(kInterrupts, kStatus);
}

}  // namespace vorbix::board
