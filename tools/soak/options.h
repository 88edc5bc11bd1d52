// SPDX-License-Identifier: Apache-2.0
// vorbix-soak's command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "host/headless/options.h"
#include "host/kit/option_table.h"

namespace vorbix::soak {

struct Settings {
  uint32_t first_seed = 1;
  uint32_t last_seed = 4;
  uint64_t events = 10'000;
  int jobs = 1;
  std::filesystem::path out = "out/soak";
  std::filesystem::path package = headless::default_package();
  bool package_named = false;
  bool help = false;
};

// Every row of the command line (the README's synopsis is made from them too).
std::span<const host::Option<Settings>> option_rows();

}  // namespace vorbix::soak
