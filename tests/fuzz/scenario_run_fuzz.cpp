// SPDX-License-Identifier: Apache-2.0
// Any scenario that reads also runs: its commands drive the game, the text
// panel and the runner's checks, and the run ends with a status of 0, 1 or
// 2, never a crash. Each run gets a process of its own, as vorbix-run gives
// every scenario, and writes only below a temporary directory.
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "host/headless/options.h"
#include "host/headless/run.h"
#include "host/headless/scenario.h"
#include "host/kit/temporary_directory.h"
#include "tests/fuzz/fresh_process.h"

namespace {

using namespace vorbix;

// Virtual time a run may take, so an input is a few milliseconds of work:
// a day of waiting on a fast timer is a legal scenario, not a finding.
constexpr int64_t kMaxWaitMs = 60'000;

bool short_enough(const std::vector<headless::Line>& lines) {
  int64_t total = 0;
  for (const auto& line : lines) {
    if (line.name == "wait" && !line.words.empty()) total += std::atoll(line.words[0].c_str());
  }
  return total <= kMaxWaitMs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const host::TemporaryDirectory dir("vorbix-scenario-fuzz-");
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const auto lines = headless::split_lines(text, "fuzz.scn");
    headless::compile_lines(lines);
    if (!short_enough(lines)) return 0;
  } catch (const headless::BadScenario&) {
    return 0;
  }
  const auto file = dir.path() / "fuzz.scn";
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
  headless::Options options;
  options.session.package = VORBIX_DEFAULT_PACKAGE;
  options.out = dir.path() / "out";
  options.golden_dir = dir.path() / "golden";
  fuzz::in_fresh_process([&] {
    const int status = headless::run_scenario(options, file);
    if (status < 0 || status > 2) std::abort();
  });
  return 0;
}
