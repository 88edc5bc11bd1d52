// vorbix-run's command line.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "host/golden/golden.h"
#include "host/platform/date_time.h"

namespace vorbix::headless {

// Where the build put the package, and the source tree's goldens.
std::filesystem::path default_package();
std::filesystem::path default_golden_dir();

struct Options {
  std::filesystem::path package = default_package();
  std::optional<std::filesystem::path> drive;  // none: a fresh temporary directory per scenario
  char system_drive = 'C';
  host::DateTime time;  // 2026-01-01 00:00:00
  std::optional<std::size_t> heap;
  std::optional<std::filesystem::path> log;
  std::optional<std::filesystem::path> trace;
  std::set<std::string> without;
  std::filesystem::path out = "out/shots";
  std::filesystem::path golden_dir = default_golden_dir();
  bool update = golden::update_requested();
  bool help = false;
  std::vector<std::filesystem::path> scenarios;
};

// Throws BadScenario (exit 2) naming the option and why.
Options parse_options(std::span<const std::string> args);

// The --help text.
std::string usage();

}  // namespace vorbix::headless
