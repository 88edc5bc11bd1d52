// SPDX-License-Identifier: Apache-2.0
// vorbix-run: runs scenario files against the game on a headless host.
#include <cstdio>
#include <string>
#include <vector>

#include "host/headless/errors.h"
#include "host/headless/options.h"
#include "host/headless/run.h"

int main(int argc, char** argv) {
  using namespace vorbix::headless;
  // Skips the program's name in argv[0].
  const std::vector<std::string> args(argv + 1, argv + argc);
  Options options;
  try {
    options = parse_options(args);
  } catch (const BadScenario& e) {
    // A bad command line gets the usage on stderr; the same text asked for with --help goes to
    // stdout and counts as success.
    std::fprintf(stderr, "vorbix-run: %s\n%s", e.what(), usage().c_str());
    return kExitBad;
  }
  // Tested before keys, so --help wins when both are given.
  if (options.help) {
    std::fputs(usage().c_str(), stdout);
    return kExitPassed;
  }
  if (options.keys) {
    std::fputs(keys_text().c_str(), stdout);
    return kExitPassed;
  }
  return run_all(options);
}
