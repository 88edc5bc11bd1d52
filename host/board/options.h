// SPDX-License-Identifier: Apache-2.0
// The firmware's command line, from QEMU's -semihosting-config arg=...:
//
//   --package FILE   the game's package on the host (default vorbix.pkg)
//   --drive DIR      the host folder behind the phone's system drive
//                    (default: none, so every file open fails)
//   --held           the board's clock runs only as far as the test port
//                    lets it (board-test): see test_port.h
#pragma once

namespace vorbix::board {

struct Options {
  const char* package = "vorbix.pkg";
  const char* drive = "";
  bool held = false;
};

// Splits `line` in place; an unknown word is an error named in `error`.
bool parse_options(char* line, Options& options, const char*& error);

}  // namespace vorbix::board
