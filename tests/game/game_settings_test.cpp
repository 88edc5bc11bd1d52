// SPDX-License-Identifier: Apache-2.0
// The settings file through the running game: created hidden with sound on,
// rewritten by the toggles, read back at the next start, and the refused
// record index.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "app/vorbix.h"
#include "app/vorbix_settings.h"
#include "host/platform/files.h"
#include "host/platform/platform_pieces.h"
#include "platform/vm.h"
#include "tests/unit/game_harness.h"

namespace {

using vorbix::test::GameHarness;
using vorbix::test::read_bytes;
using vorbix::test::ScratchDir;
using vorbix::test::write_bytes;

constexpr size_t kRecord = 159;
const char kFile[] = "zanto_lrng.dat";

// A full record whose carried bytes are not zero.
std::vector<uint8_t> patterned(uint8_t sound) {
  std::vector<uint8_t> bytes(kRecord);
  for (size_t i = 0; i < kRecord; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + 3);
  bytes[0] = sound;
  return bytes;
}

class Settings : public ::testing::Test {
 protected:
  // Launches the game and leaves the welcome screen, which reads the file.
  GameHarness& start(std::filesystem::path drive) {
    game_ = std::make_unique<GameHarness>(std::move(drive));
    game_->platform().launch();
    game_->platform().key_event(VM_KEY_EVENT_RELEASED, VM_KEY_OK);
    EXPECT_EQ(app_cntrl.screen, SCREEN_MAIN_MENU);
    return *game_;
  }
  GameHarness& start() { return start(dir_); }

  void key(int32_t event, int32_t code) { game_->platform().key_event(event, code); }
  // The settings file's bytes; none while there is no file.
  std::vector<uint8_t> file() const {
    const auto path = dir_ / kFile;
    return std::filesystem::exists(path) ? read_bytes(path) : std::vector<uint8_t>{};
  }
  void prepare(const std::vector<uint8_t>& bytes) { write_bytes(dir_ / kFile, bytes); }

  ScratchDir scratch_;
  const std::filesystem::path& dir_ = scratch_.path();
  std::unique_ptr<GameHarness> game_;
};

TEST_F(Settings, FirstStartCreatesAHiddenRecordWithSoundOn) {
  GameHarness& game = start();
  std::vector<uint8_t> want(kRecord, 0);
  want[0] = 1;
  EXPECT_EQ(file(), want);
  EXPECT_EQ(pieces_of(game.platform()).files.attributes(kFile), VM_FILE_ATTR_HIDDEN);
  EXPECT_EQ(app_cntrl.sound_on, 1);
  EXPECT_TRUE(game.platform().stats().tune_playing);
}

TEST_F(Settings, TogglesRewriteByteZeroAndCarryTheRest) {
  prepare(patterned(1));
  start();
  key(VM_KEY_EVENT_PRESSED, VM_KEY_LEFT_SOFTKEY);
  EXPECT_EQ(file(), patterned(0));
  EXPECT_EQ(menu_settings[0], app_cntrl.sound_on);
  key(VM_KEY_EVENT_RELEASED, VM_KEY_LEFT_SOFTKEY);
  key(VM_KEY_EVENT_PRESSED, VM_KEY_LEFT_SOFTKEY);
  EXPECT_EQ(file(), patterned(1));
  EXPECT_EQ(menu_settings[0], app_cntrl.sound_on);
}

struct StoredRecord {
  const char* what;
  std::vector<uint8_t> bytes;
  uint8_t sound_on;
  const char* read_error;  // null: the record reads whole
};

void PrintTo(const StoredRecord& record, std::ostream* out) {
  *out << record.what;
}

// One parameter per start, so each runs in a fresh process, as a new start.
class StoredSettings : public Settings, public ::testing::WithParamInterface<StoredRecord> {};

TEST_P(StoredSettings, DecideTheSoundAndAreNotRewrittenAtStart) {
  const StoredRecord& c = GetParam();
  prepare(c.bytes);
  GameHarness& game = start();
  EXPECT_EQ(app_cntrl.sound_on, c.sound_on);
  EXPECT_EQ(game.platform().stats().tune_playing, c.sound_on == 1);
  EXPECT_EQ(file(), c.bytes);
  if (c.read_error != nullptr) {
    const auto lines = game.log_lines_with(c.read_error);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\t2\t"), std::string::npos) << "logged at the error level";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Records, StoredSettings,
    ::testing::Values(StoredRecord{"silent", patterned(0), 0, nullptr},
                      StoredRecord{"empty", {}, 0, " READ BYTES: 159 ACTUAL READ BYTES: 0"},
                      StoredRecord{"short", {1, 0, 0}, 1, " READ BYTES: 159 ACTUAL READ BYTES: 3"},
                      // Neither 0 nor 1: a damaged byte reads as the default.
                      StoredRecord{"damaged", patterned(7), 1, nullptr}),
    [](const ::testing::TestParamInfo<StoredRecord>& info) {
      return std::string(info.param.what);
    });

TEST_F(Settings, OnlyRecordZeroIsWritten) {
  prepare(patterned(1));
  GameHarness& game = start();
  menu_settings[0] = 0;  // differs from the file, so any write would show
  for (uint32_t index : {1u, 2u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(index);
    EXPECT_EQ(add_entry_to_menu_settings_file(index, menu_settings), -1);
    const std::string text =
        "Incorrect Setting Index: " + std::to_string(static_cast<int32_t>(index)) +
        ", Max allowed: 1";
    EXPECT_EQ(game.log_lines_with(text).size(), 1u);
  }
  EXPECT_EQ(file(), patterned(1));
}

// The file is there but will not read (an injected fault here: as root no
// permission bit stops a read). Creating it again would truncate it; it is
// kept and counts as existing, so start-up writes nothing over it.
TEST_F(Settings, AnUnreadableFileKeepsItsBytes) {
  prepare(patterned(1));
  GameHarness& game = start();
  game.platform().fail_file(vorbix::host::FileOperation::open, 1);
  EXPECT_GE(check_for_common_file_in_ram(), 0);
  EXPECT_EQ(file(), patterned(1));
}

// A read that fails at start is a record that reads as nothing: the error
// is logged, the start is silent and the file is not rewritten.
TEST_F(Settings, AFailedReadStartsSilentAndKeepsTheFile) {
  prepare(patterned(1));
  game_ = std::make_unique<GameHarness>(dir_);
  game_->platform().launch();
  game_->platform().fail_file(vorbix::host::FileOperation::read, 1);
  key(VM_KEY_EVENT_RELEASED, VM_KEY_OK);
  ASSERT_EQ(app_cntrl.screen, SCREEN_MAIN_MENU);
  EXPECT_EQ(game_->log_lines_with(" READ BYTES: 159 ACTUAL READ BYTES: 0").size(), 1u);
  EXPECT_EQ(app_cntrl.sound_on, 0);
  EXPECT_EQ(file(), patterned(1));
}

TEST_F(Settings, NoDriveStartsWithSoundOnAndSavesNothing) {
  GameHarness& game = start(std::filesystem::path());
  EXPECT_EQ(app_cntrl.sound_on, 1);
  EXPECT_TRUE(game.platform().stats().tune_playing);
  EXPECT_FALSE(game.log_lines_with("Error in Opening Menu Common File").empty());
}

}  // namespace
