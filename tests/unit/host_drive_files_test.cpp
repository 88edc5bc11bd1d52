// SPDX-License-Identifier: Apache-2.0
// The drive's files as a recording carries them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>

#include <atomic>
#include <thread>

#include "host/kit/drive_files.h"
#include "tests/unit/host_test_support.h"

namespace vorbix::host {
namespace {

// An entry swapped for a link to a file outside the drive, over and over,
// while the drive is read: the outside file's bytes must never be taken,
// however the swaps fall between listing an entry and reading it.
TEST(HostDriveFiles, AnEntrySwappedForALinkIsNeverFollowed) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "no threads, and no swap of two names in one call, under node";
#else
  test::ScratchDir scratch;
  const auto drive = scratch.path() / "drive";
  std::filesystem::create_directory(drive);
  test::write_bytes(scratch.path() / "outside.txt", {'o', 'u', 't'});
  test::write_bytes(drive / "a.dat", {'i', 'n'});
  std::filesystem::create_symlink("../outside.txt", drive / "b.dat");

  std::atomic<bool> done{false};
  std::thread swapper([&] {
    while (!done) {
      ::renameat2(AT_FDCWD, (drive / "a.dat").c_str(), AT_FDCWD, (drive / "b.dat").c_str(),
                  RENAME_EXCHANGE);
    }
  });
  int read_in = 0;
  for (int round = 0; round < 3000; ++round) {
    for (const DriveFile& file : read_drive_files(drive)) {
      ASSERT_EQ(file.bytes, (std::vector<uint8_t>{'i', 'n'})) << file.name << ", round " << round;
      ++read_in;
    }
  }
  done = true;
  swapper.join();
  EXPECT_GT(read_in, 0);
#endif
}

}  // namespace
}  // namespace vorbix::host
