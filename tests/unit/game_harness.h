// SPDX-License-Identifier: Apache-2.0
// A fresh host around the game for tests that call game code directly or
// drive it with events: the built package, a drive of its own, the log kept.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/platform/platform.h"
#include "platform/vm.h"
#include "tests/unit/host_test_support.h"

namespace vorbix::test {

class GameHarness {
 public:
  // On a drive of its own, removed after the test. `keep_trace`: every
  // platform call is kept as a trace line.
  explicit GameHarness(bool keep_trace = false)
      : own_drive_(std::make_unique<ScratchDir>()), drive_(own_drive_->path()) {
    start(keep_trace);
  }
  // On `drive` (empty: the system drive is unavailable).
  explicit GameHarness(std::filesystem::path drive, bool keep_trace = false)
      : drive_(std::move(drive)) {
    start(keep_trace);
  }

  host::Platform& platform() { return *platform_; }
  const std::filesystem::path& drive() const { return drive_; }

  // The log lines that contain `text`.
  std::vector<std::string> log_lines_with(std::string_view text) const {
    std::vector<std::string> found;
    for (const auto& line : log_) {
      if (line.find(text) != std::string::npos) found.push_back(line);
    }
    return found;
  }

  const std::vector<std::string>& trace() const { return trace_; }

 private:
  void start(bool keep_trace) {
    host::Config config;
    config.entry_point = vm_main;
    config.package = VORBIX_DEFAULT_PACKAGE;
    config.system_drive_dir = drive_;
    config.log = [this](std::string_view line) { log_.emplace_back(line); };
    if (keep_trace) config.trace = [this](std::string_view line) { trace_.emplace_back(line); };
    platform_ = std::make_unique<host::Platform>(std::move(config));
  }

  std::unique_ptr<ScratchDir> own_drive_;
  std::filesystem::path drive_;
  std::vector<std::string> log_;
  std::vector<std::string> trace_;
  std::unique_ptr<host::Platform> platform_;
};

}  // namespace vorbix::test
