// SPDX-License-Identifier: Apache-2.0
// The PL190 vectored interrupt controller, used unvectored: the handler
// reads which lines are raised and serves each device.
#pragma once

#include <cstdint>

namespace vorbix::board {

void enable_line(int line);
void enable_secondary_line(int line);
// The lines raised now (the VIC's IRQ status).
uint32_t raised_lines();

inline void interrupts_on() {
  asm volatile("mrs r0, cpsr\n bic r0, r0, #0x80\n msr cpsr_c, r0" ::: "r0", "memory");
}
inline void interrupts_off() {
  asm volatile("mrs r0, cpsr\n orr r0, r0, #0x80\n msr cpsr_c, r0" ::: "r0", "memory");
}
// Sleeps until an interrupt is raised; called with interrupts off, so one
// raised after the caller's last look at its queues still wakes it.
inline void wait_for_interrupt() {
  asm volatile("mcr p15, 0, %0, c7, c0, 4" ::"r"(0) : "memory");
}

}  // namespace vorbix::board
