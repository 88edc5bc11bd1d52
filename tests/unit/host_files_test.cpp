#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/core/files.h"
#include "host/core/platform.h"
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
  EXPECT_EQ(later.files().attributes("zanto_lrng.dat"), VM_FILE_ATTR_HIDDEN);
  EXPECT_EQ(later.files().attributes("other.dat"), 0);
  // The store itself is no file the application can see or touch.
  EXPECT_LT(open("C:\\.vorbix-attributes", VM_FILE_MODE_READ), 0);
}

}  // namespace
}  // namespace vorbix::host
