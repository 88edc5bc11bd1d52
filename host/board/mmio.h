// SPDX-License-Identifier: Apache-2.0
// The board's device registers: every device of QEMU's versatilepb this
// firmware drives, at its address, with the interrupt line it raises.
#pragma once

#include <cstdint>

namespace vorbix::board {

inline volatile uint32_t& reg(uintptr_t base, uintptr_t offset) {
  return *reinterpret_cast<volatile uint32_t*>(base + offset);
}

inline constexpr uintptr_t kSystemControl = 0x10000000;
inline constexpr uintptr_t kSecondaryInterrupts = 0x10003000;  // SIC
inline constexpr uintptr_t kKeyboard = 0x10006000;             // PL050 KMI0
inline constexpr uintptr_t kLcd = 0x10120000;                  // PL110
inline constexpr uintptr_t kInterrupts = 0x10140000;           // PL190 VIC
inline constexpr uintptr_t kTimers = 0x101E2000;               // SP804, timers 0 and 1
inline constexpr uintptr_t kClock = 0x101E8000;                // PL031
inline constexpr uintptr_t kLogUart = 0x101F1000;              // PL011 UART0
inline constexpr uintptr_t kPenUart = 0x101F2000;              // UART1
inline constexpr uintptr_t kTestUart = 0x101F3000;             // UART2

// Lines of the VIC; the SIC's lines reach it through kSicLine.
inline constexpr int kTimerLine = 4;
inline constexpr int kPenUartLine = 13;
inline constexpr int kTestUartLine = 14;
inline constexpr int kSicLine = 31;
inline constexpr int kKeyboardSicLine = 3;

}  // namespace vorbix::board
