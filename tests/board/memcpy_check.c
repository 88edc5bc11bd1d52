/* SPDX-License-Identifier: Apache-2.0 */
/* The board's memcpy (host/board/memcpy.S) against a byte loop: every
 * alignment of both pointers within 8 bytes and every length up to 300,
 * each copy's neighbours untouched and its destination returned. Built with
 * newlib's semihosting start-up and run on QEMU's board by board-test; the
 * exit status says whether every copy was right. */
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

void* memcpy(void* to, const void* from, size_t n);

int main(void) {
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
            if (wrong++ < 5) printf("from +%d to +%d, %d bytes: byte %d differs\n", f, t, n, i);
            break;
          }
        }
      }
    }
  }
  return wrong != 0;
}
