#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/platform/files.h"
#include "host/platform/platform.h"
#include "host/platform/platform_pieces.h"
#include "tests/unit/host_test_support.h"

namespace vorbix::host {
namespace {

using test::ucs2;
using test::units;

class HostFiles : public ::testing::Test {
 protected:
  HostFiles() {
    std::filesystem::create_directory(drive_);
    config_.system_drive_dir = drive_;
    config_.system_drive = 'C';
  }
  int32_t open(const std::string& path, uint32_t mode) {
    return vm_file_open(units(ucs2(path)), mode, VM_FILE_BINARY);
  }
  test::ScratchDir scratch_;
  std::filesystem::path drive_ = scratch_.path() / "drive";
  Config config_;
};

TEST_F(HostFiles, ModesReadWriteCreateWithCountsAndHandleZeroFirst) {
  Platform host(config_);
  EXPECT_EQ(vm_get_system_driver() & 0xff, 'C');
  EXPECT_LT(open("C:\\settings.dat", VM_FILE_MODE_READ), 0);   // not there yet
  EXPECT_LT(open("C:\\settings.dat", VM_FILE_MODE_WRITE), 0);  // mode 2 needs the file

  const int32_t created = open("C:\\settings.dat", VM_FILE_MODE_CREATE_WRITE);
  EXPECT_EQ(created, 0);  // 0 is a valid handle
  uint8_t record[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  uint32_t done = 0;
  EXPECT_EQ(vm_file_write(created, record, 10, &done), 10);
  EXPECT_EQ(done, 10u);
  EXPECT_LT(vm_file_read(created, record, 10, &done), 0);  // a write handle does not read
  vm_file_close(created);
  EXPECT_LT(vm_file_write(created, record, 1, &done), 0);  // closed

  // Mode 2 writes into the file without truncating it.
  const int32_t writer = open("C:\\settings.dat", VM_FILE_MODE_WRITE);
  ASSERT_GE(writer, 0);
  EXPECT_EQ(vm_file_seek(writer, 8, VM_FILE_SEEK_BEGIN), 0);
  uint8_t tail[4] = {0xa, 0xb, 0xc, 0xd};
  EXPECT_EQ(vm_file_write(writer, tail, 4, &done), 4);
  vm_file_close(writer);

  const int32_t reader = open("C:\\settings.dat", VM_FILE_MODE_READ);
  ASSERT_GE(reader, 0);
  const int32_t second = open("C:\\settings.dat", VM_FILE_MODE_READ);
  EXPECT_EQ(second, reader + 1);
  vm_file_close(second);
  uint8_t back[20] = {};
  EXPECT_EQ(vm_file_read(reader, back, 20, &done), 12);  // a short read counts what was there
  EXPECT_EQ(done, 12u);
  EXPECT_EQ(std::vector<uint8_t>(back, back + 12),
            (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 0xa, 0xb, 0xc, 0xd}));
  EXPECT_EQ(vm_file_seek(reader, 2, VM_FILE_SEEK_BEGIN), 0);
  EXPECT_EQ(vm_file_read(reader, back, 1, nullptr), 1);
  EXPECT_EQ(back[0], 3);
  EXPECT_LT(vm_file_seek(reader, -1, VM_FILE_SEEK_BEGIN), 0);
  EXPECT_LT(vm_file_seek(reader, 0, 2), 0);  // only seeks from the start
  EXPECT_LT(vm_file_write(reader, tail, 1, &done), 0);
  vm_file_close(reader);

  // Mode 4 on an existing file truncates it.
  const int32_t again = open("C:\\settings.dat", VM_FILE_MODE_CREATE_WRITE);
  vm_file_close(again);
  EXPECT_EQ(std::filesystem::file_size(drive_ / "settings.dat"), 0u);

  EXPECT_LT(open("C:\\settings.dat", 3), 0);  // not a mode
  EXPECT_LT(vm_file_read(77, back, 1, &done), 0);
  EXPECT_LT(vm_file_seek(-1, 0, VM_FILE_SEEK_BEGIN), 0);
  vm_file_close(77);  // ignored
}

TEST_F(HostFiles, PathsAreConfinedToTheDrive) {
  std::filesystem::create_directories(drive_ / "sub");
  test::write_bytes(drive_ / "sub" / "ok.dat", {1});
  test::write_bytes(scratch_.path() / "outside.dat", {1});
  std::filesystem::create_directory_symlink(scratch_.path(), drive_ / "link");
  Platform host(config_);

  EXPECT_GE(open("C:\\sub\\ok.dat", VM_FILE_MODE_READ), 0);
  EXPECT_GE(open("c:\\sub\\ok.dat", VM_FILE_MODE_READ), 0);  // drive letters ignore case
  const char* refused[] = {
      "C:\\..\\outside.dat",
      "C:\\sub\\..\\..\\outside.dat",
      "C:\\sub\\.\\ok.dat",
      "/etc/passwd",
      "C:/etc/passwd",
      "C:\\sub/../../outside.dat",
      "D:\\sub\\ok.dat",
      "C:ok.dat",
      "C:\\",
      "",
      "C:\\sub\\",
      "C:\\sub\\\\ok.dat",
      "C:\\CON",
      "C:\\nul.txt",
      "C:\\sub\\com1",
      "C:\\LPT9.dat",
      "C:\\a?b",
      "C:\\a:b",
      "C:\\link\\outside.dat",
      "C:\\.vorbix-attributes",
      "C:\\sub\\ok.dat.",
  };
  for (const char* path : refused) {
    EXPECT_LT(open(path, VM_FILE_MODE_CREATE_WRITE), 0) << path;
    EXPECT_LT(open(path, VM_FILE_MODE_READ), 0) << path;
  }
  EXPECT_EQ(test::read_bytes(scratch_.path() / "outside.dat"), std::vector<uint8_t>{1});

  // A path without its NUL within the longest path is refused, not over-read.
  std::vector<uint16_t> endless(kMaxPathUnits, 'a');
  endless[0] = 'C', endless[1] = ':', endless[2] = '\\';
  EXPECT_LT(vm_file_open(endless.data(), VM_FILE_MODE_CREATE_WRITE, 1), 0);
  EXPECT_LT(vm_file_open(nullptr, VM_FILE_MODE_READ, 1), 0);
}

TEST_F(HostFiles, NoDriveDirectoryMeansEveryOpenFails) {
  config_.system_drive_dir.clear();
  Platform host(config_);
  EXPECT_LT(open("C:\\settings.dat", VM_FILE_MODE_CREATE_WRITE), 0);
}

TEST_F(HostFiles, AttributesPersistAcrossRunsAndNeedAnExistingFile) {
  const auto path = ucs2("C:\\zanto_lrng.dat");
  {
    Platform host(config_);
    EXPECT_LT(vm_file_set_attributes(units(path), VM_FILE_ATTR_HIDDEN), 0);  // no file yet
    vm_file_close(vm_file_open(units(path), VM_FILE_MODE_CREATE_WRITE, 1));
    EXPECT_EQ(vm_file_set_attributes(units(path), VM_FILE_ATTR_HIDDEN), 0);
  }
  Platform later(config_);
  EXPECT_EQ(pieces_of(later).files.attributes("zanto_lrng.dat"), VM_FILE_ATTR_HIDDEN);
  EXPECT_EQ(pieces_of(later).files.attributes("other.dat"), 0);
  // The store itself is no file the application can see or touch.
  EXPECT_LT(open("C:\\.vorbix-attributes", VM_FILE_MODE_READ), 0);
}

// The drive as the game sees it through a planted link: a create-mode open
// of the settings file makes nothing outside, and the attribute store is not
// written through a link out of the drive.
TEST_F(HostFiles, LinksInTheDriveLeadNowhere) {
  namespace fs = std::filesystem;
  test::write_bytes(scratch_.path() / "victim.dat", {1});
  fs::create_symlink("../outside", drive_ / "zanto_lrng.dat");
  fs::create_symlink(scratch_.path() / "absolute", drive_ / "absolute.dat");
  fs::create_symlink("chain2", drive_ / "chain.dat");
  fs::create_symlink("../chained", drive_ / "chain2");
  fs::create_symlink("../victim.dat", drive_ / "victim.dat");
  fs::create_symlink("../store", drive_ / kAttributeStore);
  Platform host(config_);
  for (const char* path :
       {"C:\\zanto_lrng.dat", "C:\\absolute.dat", "C:\\chain.dat", "C:\\victim.dat"}) {
    EXPECT_LT(open(path, VM_FILE_MODE_CREATE_WRITE), 0) << path;
    EXPECT_LT(open(path, VM_FILE_MODE_WRITE), 0) << path;
    EXPECT_LT(vm_file_set_attributes(units(ucs2(path)), VM_FILE_ATTR_HIDDEN), 0) << path;
  }
  for (const char* made : {"outside", "absolute", "chained", "store"}) {
    EXPECT_FALSE(fs::exists(scratch_.path() / made)) << made;
  }
  EXPECT_EQ(test::read_bytes(scratch_.path() / "victim.dat"), std::vector<uint8_t>{1});

  // The store's link is replaced by a store of the host's own, never followed.
  vm_file_close(open("C:\\real.dat", VM_FILE_MODE_CREATE_WRITE));
  EXPECT_EQ(vm_file_set_attributes(units(ucs2("C:\\real.dat")), VM_FILE_ATTR_HIDDEN), 0);
  EXPECT_FALSE(fs::exists(scratch_.path() / "store"));
  EXPECT_FALSE(fs::is_symlink(drive_ / kAttributeStore));
  EXPECT_EQ(pieces_of(host).files.attributes("real.dat"), VM_FILE_ATTR_HIDDEN);
}

// A hard link's other name is outside the drive: the file reads, but
// neither write mode opens it, so nothing is truncated or written there.
TEST_F(HostFiles, AHardLinkInTheDriveIsNeverWritten) {
  VORBIX_SKIP_ON_EMULATED_FILES();
  test::write_bytes(scratch_.path() / "hard.dat", {2});
  std::filesystem::create_hard_link(scratch_.path() / "hard.dat", drive_ / "hard.dat");
  Platform host(config_);
  EXPECT_LT(open("C:\\hard.dat", VM_FILE_MODE_CREATE_WRITE), 0);
  EXPECT_LT(open("C:\\hard.dat", VM_FILE_MODE_WRITE), 0);
  const int32_t reading = open("C:\\hard.dat", VM_FILE_MODE_READ);
  EXPECT_GE(reading, 0);
  vm_file_close(reading);
  EXPECT_EQ(test::read_bytes(scratch_.path() / "hard.dat"), std::vector<uint8_t>{2});
}

TEST_F(HostFiles, AFifoUnderTheFileNameIsRefusedAtOnce) {
  VORBIX_SKIP_ON_EMULATED_FILES();
  ASSERT_EQ(::mkfifo((drive_ / "zanto_lrng.dat").c_str(), 0600), 0);
  Platform host(config_);
  // Opening it for writing used to wait for a reader forever.
  for (uint32_t mode : {VM_FILE_MODE_READ, VM_FILE_MODE_WRITE, VM_FILE_MODE_CREATE_WRITE}) {
    EXPECT_LT(open("C:\\zanto_lrng.dat", mode), 0) << mode;
  }
  EXPECT_LT(vm_file_set_attributes(units(ucs2("C:\\zanto_lrng.dat")), VM_FILE_ATTR_HIDDEN), 0);
}

// A file size limit stands in for a full disk: it works for any user, in CI
// as root too, and needs no file system of its own.
class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    old_handler_ = ::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a dead process
    rlimit limited = saved_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit saved_{};
  sighandler_t old_handler_;
};

TEST_F(HostFiles, AFullDiskShowsInTheWriteCountAndKeepsTheAttributeStore) {
  VORBIX_SKIP_ON_EMULATED_FILES();
  Platform host(config_);
  const auto settings = ucs2("C:\\zanto_lrng.dat");
  vm_file_close(open("C:\\zanto_lrng.dat", VM_FILE_MODE_CREATE_WRITE));
  ASSERT_EQ(vm_file_set_attributes(units(settings), VM_FILE_ATTR_HIDDEN), 0);
  const auto store = test::read_bytes(drive_ / kAttributeStore);
  vm_file_close(open("C:\\other.dat", VM_FILE_MODE_CREATE_WRITE));

  std::vector<uint8_t> record(159, 1);
  uint32_t done = 99;
  {
    FullDisk full(100);
    const int32_t handle = open("C:\\zanto_lrng.dat", VM_FILE_MODE_WRITE);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(vm_file_write(handle, record.data(), 159, &done), 100);
    EXPECT_EQ(done, 100u);
    EXPECT_EQ(vm_file_write(handle, record.data(), 159, &done), 0);  // nothing more fits
    vm_file_close(handle);
    // The new store would not fit: the old one stays whole.
    FullDisk fuller(4);
    EXPECT_LT(vm_file_set_attributes(units(ucs2("C:\\other.dat")), VM_FILE_ATTR_HIDDEN), 0);
  }
  EXPECT_EQ(std::filesystem::file_size(drive_ / "zanto_lrng.dat"), 100u);
  EXPECT_EQ(test::read_bytes(drive_ / kAttributeStore), store);
  EXPECT_FALSE(std::filesystem::exists(drive_ / kAttributeStoreNext));
  EXPECT_EQ(pieces_of(host).files.attributes("zanto_lrng.dat"), VM_FILE_ATTR_HIDDEN);
  EXPECT_LT(open("C:\\.vorbix-attributes.next", VM_FILE_MODE_CREATE_WRITE), 0);
}

TEST_F(HostFiles, InjectedFaultsFailTheNthOperationOfTheirKind) {
  test::write_bytes(drive_ / "a.dat", {1, 2, 3});
  Platform host(config_);
  uint8_t byte = 0;
  uint32_t done = 9;

  host.fail_file(FileOperation::open, 2);
  const int32_t first = open("C:\\a.dat", VM_FILE_MODE_READ);
  EXPECT_GE(first, 0);
  EXPECT_LT(open("C:\\a.dat", VM_FILE_MODE_READ), 0);  // the second
  const int32_t third = open("C:\\a.dat", VM_FILE_MODE_WRITE);
  EXPECT_GE(third, 0);

  host.fail_file(FileOperation::read, 1);
  EXPECT_LT(vm_file_read(first, &byte, 1, &done), 0);
  EXPECT_EQ(done, 0u);
  EXPECT_EQ(vm_file_read(first, &byte, 1, &done), 1);  // only the one

  host.fail_file(FileOperation::write, 1);
  EXPECT_LT(vm_file_write(third, &byte, 1, &done), 0);
  EXPECT_EQ(done, 0u);
  host.fail_file(FileOperation::write, 1);
  host.fail_file(FileOperation::write, 0);  // cancelled
  EXPECT_EQ(vm_file_write(third, &byte, 1, &done), 1);
  vm_file_close(first);
  vm_file_close(third);
}

}  // namespace
}  // namespace vorbix::host
