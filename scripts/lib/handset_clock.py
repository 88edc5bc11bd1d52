# SPDX-License-Identifier: Apache-2.0
"""The handset's clock and what an ARM926EJ-S retires per cycle, for turning
instruction counts into the handset's time (scripts/handset-estimate on x86,
scripts/board-bench on the emulated board)."""

CLOCK_HZ = 208e6
# Instructions per cycle of an ARM926EJ-S: single issue, so at most one; a
# taken branch costs two more cycles and a load used at once one more, which
# keeps cache-resident code near 0.8. Decoding and copying pictures streams
# through the data cache to a 16-bit SDRAM, and its misses bring it down to
# about 0.4.
IPC_LOW, IPC_HIGH = 0.4, 0.8


def handset_ms(instructions, ipc):
    return instructions / (ipc * CLOCK_HZ) * 1000
