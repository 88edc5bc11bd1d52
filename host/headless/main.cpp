// vorbix-run: runs scenario files against the game on a headless host.
#include <cstdio>
#include <string_view>
#include <vector>

#include "host/headless/errors.h"
#include "host/headless/options.h"
#include "host/headless/run.h"

int main(int argc, char** argv) {
  using namespace vorbix::headless;
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  Options options;
  try {
    options = parse_options(args);
  } catch (const BadScenario& e) {
    std::fprintf(stderr, "vorbix-run: %s\n%s", e.what(), kUsage);
    return kExitBad;
  }
  if (options.help) {
    std::fputs(kUsage, stdout);
    return kExitPassed;
  }
  return run_all(options);
}
