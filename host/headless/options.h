// SPDX-License-Identifier: Apache-2.0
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
#include "host/kit/session_options.h"

namespace vorbix::headless {

// Where the build put the package, and the source tree's goldens.
std::filesystem::path default_package();
std::filesystem::path default_golden_dir();

struct Options {
  // Package: default_package() when none is named; drive: a fresh temporary
  // directory per scenario when none is named; time: 2026-01-01 00:00:00.
  host::SessionOptions session;
  // Input goes through the session the desktop player and the page build
  // on, so a scenario written as a child plays gives the trace they give.
  bool player_rules = false;
  std::filesystem::path out = "out/shots";
  std::filesystem::path golden_dir = default_golden_dir();
  bool update = golden::update_requested();
  bool help = false;
  bool keys = false;
  std::vector<std::filesystem::path> scenarios;
};

// Throws BadScenario (exit 2) naming the option and why.
Options parse_options(std::span<const std::string> args);

// The --help text.
std::string usage();
// Every row of the command line, the session's first (the docs are made from them).
std::span<const host::Option<Options>> option_rows();
// The --keys text: a line for every phone key, its name and code, then the
// QEMU names of the keyboard keys that press it (the board's tests send
// these): "OK -5 ret kp_enter spc".
std::string keys_text();

// The platform's configuration for `options` on the drive `drive` (the
// named one or a fresh one): entry point, log and trace are the caller's.
host::Config session_config(const Options& options, const std::filesystem::path& drive);

}  // namespace vorbix::headless
