// SPDX-License-Identifier: Apache-2.0
// What the board's pieces share: the console (the log UART) and the end of
// a run.
#pragma once

#include <cstddef>

namespace vorbix::board {

// Bytes to the log UART, as they are.
void console_write(const char* bytes, std::size_t size);
// Prints the high-water marks on the console and stops the board with
// `status` as QEMU's exit status.
[[noreturn]] void finish(int status);

}  // namespace vorbix::board
