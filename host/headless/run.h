// SPDX-License-Identifier: Apache-2.0
// Running scenario files: each in a process of its own.
#pragma once

#include <filesystem>

#include "host/headless/options.h"

namespace vorbix::headless {

// Runs one scenario in this process and returns its exit status (0, 1 or 2),
// having printed why it was not 0. Only call once per process: the game's
// globals are what the previous run left.
int run_scenario(const Options& options, const std::filesystem::path& file);

// Runs every scenario of `options` in a child process of its own, so each
// starts from the zero-filled globals of a fresh load; the worst status wins
// (2 over 1 over 0).
int run_all(const Options& options);

}  // namespace vorbix::headless
