// SPDX-License-Identifier: Apache-2.0
// Reading whole files, in a temporary directory that goes away with its test.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "host/kit/temporary_directory.h"
#include "host/platform/read_file.h"
#include "tests/unit/host_test_support.h"

namespace vorbix::host {
namespace {

// Gives the error's text, or "read" when the file could be read, so that an unexpected success
// shows up as a plain mismatch of strings.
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
    // The inner block ends this object's life before the last check, which uses the copied path to
    // see that the directory is gone.
    const TemporaryDirectory dir("vorbix-read-");
    kept = dir.path();
    EXPECT_TRUE(std::filesystem::is_directory(kept));
    // The length is given because the text holds a zero byte. The unnamed stream is closed at the
    // end of the statement, so the reads below see all 5 bytes.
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

// What a user may name by mistake: each refused at once, without a read.
TEST(HostReadFile, OnlyARegularFileOfASaneSizeIsRead) {
  VORBIX_SKIP_ON_EMULATED_FILES();
  const TemporaryDirectory dir("vorbix-read-");
  const auto huge = dir.path() / "huge.scn";
  std::filesystem::resize_file((std::ofstream(huge), huge), kMaxFileBytes + 1);
  const auto fifo = dir.path() / "fifo.scn";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The FIFO last: before, opening it waited for a writer forever.
  for (const auto& [file, reason] :
       {std::pair<std::string, std::string>{"/dev/null", "not a regular file"},
        {huge.string(), "larger than 64 MiB"},
        {fifo.string(), "not a regular file"}}) {
    EXPECT_EQ(message_of(file), file + ": cannot read the scenario (" + reason + ")");
  }
}

}  // namespace
}  // namespace vorbix::host
