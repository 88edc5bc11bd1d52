@ memcpy in place of newlib's, which copies a byte at a time (four
@ instructions a byte) unless both pointers are word-aligned, and then a word
@ at a time: the platform's RGB565 rows often lie two bytes apart from a
@ word boundary, and the screen's flush copies 150 KB aligned. Here eight
@ words a load and store multiple when the pointers can be word-aligned
@ together, halfwords four at a time when they can be halfword-aligned, and
@ bytes otherwise and for what is left.
  .syntax unified
  .arm
  .text
  .global memcpy
  .type memcpy, %function
  .align 2
@ void* memcpy(void* to, const void* from, size_t n): r0 to, r1 from, r2 n.
memcpy:
  mov ip, r0
  cmp r2, #16
  blo 5f
  eor r3, r0, r1
  tst r3, #3
  bne 3f
  @ Word-aligned together: bytes up to the boundary (at most 3 of n >= 16).
1:tst r0, #3
  beq 2f
  ldrb r3, [r1], #1
  strb r3, [r0], #1
  sub r2, r2, #1
  b 1b
2:push {r4-r10}
  subs r2, r2, #32
  blo 21f
20:ldmia r1!, {r3-r10}
  stmia r0!, {r3-r10}
  subs r2, r2, #32
  bhs 20b
21:add r2, r2, #32
  pop {r4-r10}
22:subs r2, r2, #4
  ldrhs r3, [r1], #4
  strhs r3, [r0], #4
  bhs 22b
  add r2, r2, #4
  b 5f
  @ Halfword-aligned together: one byte up to the boundary, then halfwords.
3:tst r3, #1
  bne 5f
  tst r0, #1
  ldrbne r3, [r1], #1
  strbne r3, [r0], #1
  subne r2, r2, #1
4:subs r2, r2, #8
  blo 41f
  ldrh r3, [r1], #2
  strh r3, [r0], #2
  ldrh r3, [r1], #2
  strh r3, [r0], #2
  ldrh r3, [r1], #2
  strh r3, [r0], #2
  ldrh r3, [r1], #2
  strh r3, [r0], #2
  b 4b
41:add r2, r2, #8
5:subs r2, r2, #1
  ldrbhs r3, [r1], #1
  strbhs r3, [r0], #1
  bhs 5b
  mov r0, ip
  bx lr
  .size memcpy, . - memcpy
