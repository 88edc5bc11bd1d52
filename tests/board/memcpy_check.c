/* SPDX-License-Identifier: Apache-2.0 */
/* The board's memcpy (host/board/memcpy.S) against a byte loop: every
 * alignment of both pointers within 8 bytes and every length up to 300,
 * each copy's neighbours untouched and its destination returned. Built
 * freestanding (its own start and semihosting calls, no C library, so the
 * memcpy under test is the only one) and run on QEMU's board by board-test;
 * the exit status says whether every copy was right. */
#include <stddef.h>
#include <stdint.h>

void* memcpy(void* to, const void* from, size_t n);

static long semihost(uint32_t operation, const void* arguments) {
  register uint32_t r0 __asm__("r0") = operation;
  register const void* r1 __asm__("r1") = arguments;
  __asm__ volatile("svc 0x123456" : "+r"(r0) : "r"(r1) : "memory");
  return (long)r0;
}

static void say(const char* text) {
  semihost(0x04, text); /* SYS_WRITE0: a NUL-ended string to the console */
}

static void say_number(int n) {
  char digits[12];
  char* at = digits + sizeof digits;
  *--at = '\0';
  do {
    *--at = (char)('0' + n % 10);
    n /= 10;
  } while (n);
  say(at);
}

static int check(void) {
  static uint8_t from[320], to[340], want[340];
  for (int i = 0; i < 320; ++i) from[i] = (uint8_t)(i * 37 + 11);
  int wrong = 0;
  for (int f = 0; f < 8; ++f) {
    for (int t = 0; t < 8; ++t) {
      for (int n = 0; n <= 300; ++n) {
        for (int i = 0; i < 340; ++i) to[i] = want[i] = (uint8_t)(0xA5 ^ i);
        for (int i = 0; i < n; ++i) want[16 + t + i] = from[f + i];
        if (memcpy(to + 16 + t, from + f, (size_t)n) != to + 16 + t) ++wrong;
        for (int i = 0; i < 340; ++i) {
          if (to[i] != want[i]) {
            if (wrong++ < 5) {
              say("from +");
              say_number(f);
              say(" to +");
              say_number(t);
              say(", ");
              say_number(n);
              say(" bytes: byte ");
              say_number(i);
              say(" differs\n");
            }
            break;
          }
        }
      }
    }
  }
  return wrong;
}

void start(void) {
  /* SYS_EXIT_EXTENDED: QEMU ends with this status. */
  const uint32_t exit[2] = {0x20026 /* ADP_Stopped_ApplicationExit */, check() != 0};
  semihost(0x20, exit);
  for (;;) {
  }
}

/* QEMU enters here with no stack; 4 KiB of zero-filled data become one. */
__attribute__((used, aligned(8))) static uint8_t stack[4096];
__asm__(
    ".global _start\n"
    "_start:\n"
    "  ldr sp, =stack + 4096\n"
    "  bl start\n");
