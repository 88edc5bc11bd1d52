// SPDX-License-Identifier: Apache-2.0
// Shared by the host's unit tests: a scratch directory per test, and an
// application entry point that each test scripts for itself.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/kit/temporary_directory.h"
#include "host/platform/platform.h"
#include "host/platform/read_file.h"
#include "platform/vm.h"

// The wasm build's tests run on node's emulation of the file system, which
// cannot make FIFOs, devices, full disks, hard links or swapped links: tests
// of those faults skip there (docs/web.md names them).
#ifdef __EMSCRIPTEN__
#define VORBIX_SKIP_ON_EMULATED_FILES() \
  GTEST_SKIP() << "node's file system cannot make the file this test needs"
#else
#define VORBIX_SKIP_ON_EMULATED_FILES() static_cast<void>(0)
#endif

namespace vorbix::test {

// What vm_main does in this test executable.
inline std::function<void()> app_main;

// A fresh, empty directory named after the running test, removed again at
// the end of it.
class ScratchDir : public host::TemporaryDirectory {
 public:
  ScratchDir() : TemporaryDirectory(prefix()) {}

 private:
  static std::string prefix() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("vorbix_") + info->test_suite_name() + "_" + info->name() + "_";
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    return name;
  }
};

inline void write_bytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> read_bytes(const std::filesystem::path& file) {
  return host::read_file(file);
}

// A NUL-terminated UCS-2 copy of an ASCII text.
inline std::u16string ucs2(const std::string& text) {
  return {text.begin(), text.end()};
}
inline const uint16_t* units(const std::u16string& text) {
  return reinterpret_cast<const uint16_t*>(text.c_str());
}

// The entry point a host test launches: whatever `app_main` says.
inline void scripted_main() {
  if (app_main) app_main();
}

// A platform configuration that launches `scripted_main`.
inline host::Config scripted_config() {
  host::Config config;
  config.entry_point = scripted_main;
  return config;
}

}  // namespace vorbix::test
