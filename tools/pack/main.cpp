// SPDX-License-Identifier: Apache-2.0
// vorbix-pack: builds, lists, verifies and extracts packages, and renders a
// picture through the host's own decoder.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tools/pack/commands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    return vorbix::pack::run(args);
  } catch (const vorbix::pack::UsageError& error) {
    std::fprintf(stderr, "vorbix-pack: %s\n%s", error.what(), vorbix::pack::usage().c_str());
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "vorbix-pack: %s\n", error.what());
    return 2;
  }
}
