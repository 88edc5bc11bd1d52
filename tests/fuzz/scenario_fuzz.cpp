// SPDX-License-Identifier: Apache-2.0
// Any bytes as a scenario file are either read into commands or refused
// with a BadScenario naming a line; nothing else escapes. Any text that
// parses as JSON has a canonical form that parses back to itself.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/headless/json.h"
#include "host/headless/scenario.h"

using namespace vorbix::headless;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    compile_lines(split_lines(text, "fuzz.scn"));
  } catch (const BadScenario& e) {
    if (std::string_view(e.what()).substr(0, 9) != "fuzz.scn:") std::abort();
  }
  if (const auto value = parse_json(text)) {
    const std::string canonical = to_json(*value);
    const auto again = parse_json(canonical);
    if (!again || to_json(*again) != canonical) std::abort();
  }
  return 0;
}
