// SPDX-License-Identifier: Apache-2.0
// The test port (UART2): how board-test paces the board. The game's time is
// the board's own timer, yet a test must give each input at the moment its
// scenario names; so with --held the clock runs only as far as the port
// allows and stands there until told to go on (QEMU's instruction counting
// stops virtual time while the board sleeps with nothing armed).
//
//   to the board     run MS   let the clock run to MS milliseconds since start
//                    sys N    system event N (no device of this board makes one)
//                    end      print the high-water marks and stop (a held
//                             board stays up after the game ends, its LCD
//                             showing the last screen, until then)
//   from the board   ready      launched, clock at 0
//                    at MS US   the clock has reached MS and is held there
//                    ok US      a key, pen or system event was delivered
//
// US: the board's microseconds that delivering took (the timers and tune
// ends on the way, for `at`), timed by SP804 timer 1; under QEMU's
// -icount shift=0 each is a thousand instructions.
#pragma once

#include <cstdint>
#include <optional>

namespace vorbix::board {

struct TestCommand {
  enum Kind { run, system_event, end } kind;
  uint64_t value;
};

// One line of the port; none when it is not a command.
std::optional<TestCommand> parse_test_command(const char* line);

}  // namespace vorbix::board
