// Reading whole files, in a temporary directory that goes away with its test.
#include <gtest/gtest.h>

#include <fstream>

#include "host/kit/temporary_directory.h"
#include "host/platform/read_file.h"

namespace vorbix::host {
namespace {

std::string message_of(const std::filesystem::path& file) {
  try {
    read_file(file, "the scenario");
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "read";
}

TEST(HostReadFile, ReadsEveryByteOrSaysWhichFileAndWhy) {
  std::filesystem::path kept;
  {
    const TemporaryDirectory dir("vorbix-read-");
    kept = dir.path();
    EXPECT_TRUE(std::filesystem::is_directory(kept));
    std::ofstream(dir.path() / "a.bin", std::ios::binary).write("x\0\r\ny", 5);
    EXPECT_EQ(read_file(dir.path() / "a.bin"), (std::vector<uint8_t>{'x', 0, '\r', '\n', 'y'}));
    EXPECT_EQ(read_text_file(dir.path() / "a.bin"), std::string("x\0\r\ny", 5));

    const auto missing = (dir.path() / "none.scn").string();
    EXPECT_EQ(message_of(missing),
              missing + ": cannot read the scenario (No such file or directory)");
    EXPECT_EQ(message_of(dir.path()),
              dir.path().string() + ": cannot read the scenario (Is a directory)");
  }
  EXPECT_FALSE(std::filesystem::exists(kept));
}

}  // namespace
}  // namespace vorbix::host
