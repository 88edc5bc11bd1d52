@ Reset: the exception vectors copied to address 0 (the image is linked
@ above the stacks, board.ld), a stack for IRQ mode and one for supervisor mode, the stacks
@ painted so their high-water mark can be read at the end, zero-filled data
@ cleared, then C++ start-up and main. Only IRQ is handled: any other
@ exception is a fault in the firmware, and it stops the board.
  .syntax unified
  .arm
  .section .start, "ax"
  .global _start
_start:
  ldr r0, =vectors
  mov r1, #0
  ldmia r0!, {r2-r9}
  stmia r1!, {r2-r9}
  ldmia r0!, {r2-r9}
  stmia r1!, {r2-r9}

  @ IRQ mode, interrupts masked, then supervisor mode, interrupts masked.
  msr cpsr_c, #0xd2
  ldr sp, =__irq_stack_top
  msr cpsr_c, #0xd3
  ldr sp, =__svc_stack_top

  ldr r0, =__stack_bottom
  ldr r1, =__irq_stack_top
  ldr r2, =0x57ac57ac
1:cmp r0, r1
  strlo r2, [r0], #4
  blo 1b

  ldr r0, =__bss_start__
  ldr r1, =__bss_end__
  mov r2, #0
2:cmp r0, r1
  strlo r2, [r0], #4
  blo 2b

  bl __libc_init_array
  bl main
  bl exit
3:b 3b

@ Copied to address 0: each entry loads its handler's address from the
@ table after the eight entries.
vectors:
  ldr pc, reset_address
  ldr pc, fault_address
  ldr pc, fault_address
  ldr pc, fault_address
  ldr pc, fault_address
  ldr pc, fault_address
  ldr pc, irq_address
  ldr pc, fault_address
reset_address: .word _start
fault_address: .word exception_entry
irq_address: .word irq_entry
  .word 0, 0, 0, 0, 0

@ The interrupted code's scratch registers are saved on the IRQ stack; the
@ handler (C) runs in IRQ mode with interrupts masked, then returns to the
@ interrupted instruction.
irq_entry:
  sub lr, lr, #4
  stmfd sp!, {r0-r3, r12, lr}
  bl board_irq
  ldmfd sp!, {r0-r3, r12, pc}^

exception_entry:
  mrs r0, cpsr
  and r0, r0, #0x1f
  mov r1, lr
  bl board_fault
4:b 4b

  .global _init
  .global _fini
_init:
_fini:
  bx lr

@ What the C++ run-time registers static destructors against (crtbegin's,
@ which this firmware does without).
  .data
  .global __dso_handle
  .align 2
__dso_handle:
  .word __dso_handle
