// Shared by the host's unit tests: a scratch directory per test, and the
// application entry point, which each test scripts for itself.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/vm.h"

namespace vorbix::test {

// What vm_main does in this test executable.
inline std::function<void()> app_main;

// A fresh, empty directory, removed again at the end of the test.
class ScratchDir {
 public:
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::path(::testing::TempDir()) /
            (std::string("vorbix_") + info->test_suite_name() + "_" + info->name());
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void write_bytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> read_bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A NUL-terminated UCS-2 copy of an ASCII text.
inline std::u16string ucs2(const std::string& text) {
  return {text.begin(), text.end()};
}
inline const uint16_t* units(const std::u16string& text) {
  return reinterpret_cast<const uint16_t*>(text.c_str());
}

}  // namespace vorbix::test

extern "C" void vm_main(void) {
  if (vorbix::test::app_main) vorbix::test::app_main();
}
