// SPDX-License-Identifier: Apache-2.0
// The commands of vorbix-pack. Every failure is an exception whose message
// names the file or entry and the fault; main turns it into exit code 2.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorbix::pack {

class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The usage lines of every command, and the options.
std::string usage();

// Runs one command line (without the program name); returns the exit code.
// What the command prints goes to `out`.
int run(const std::vector<std::string>& args, std::FILE* out = stdout);

}  // namespace vorbix::pack
