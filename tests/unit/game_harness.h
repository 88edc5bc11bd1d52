// A fresh host around the game for tests that call game code directly or
// drive it with events: the built package, a drive of its own, the log kept.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/core/platform.h"
#include "platform/vm.h"

namespace vorbix::test {

class GameHarness {
 public:
  // `drive` empty: the system drive is unavailable. `keep_trace`: every
  // platform call is kept as a trace line.
  explicit GameHarness(std::filesystem::path drive, bool keep_trace = false)
      : drive_(std::move(drive)) {
    host::Config config;
    config.entry_point = vm_main;
    config.package = VORBIX_DEFAULT_PACKAGE;
    config.system_drive_dir = drive_;
    config.log = [this](std::string_view line) { log_.emplace_back(line); };
    if (keep_trace) config.trace = [this](std::string_view line) { trace_.emplace_back(line); };
    platform_ = std::make_unique<host::Platform>(std::move(config));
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

  // A directory named after the running test, empty.
  static std::filesystem::path fresh_directory() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    const auto dir = std::filesystem::temp_directory_path() / "vorbix-game-tests" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
  }

  static std::vector<uint8_t> read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static void write_bytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path drive_;
  std::vector<std::string> log_;
  std::vector<std::string> trace_;
  std::unique_ptr<host::Platform> platform_;
};

}  // namespace vorbix::test
