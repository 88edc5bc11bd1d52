// SPDX-License-Identifier: Apache-2.0
// Any settings file and any attribute store on the drive: the game starts to
// its menu with the sound its settings record says (byte 0; 0 when the file
// is empty, on when it is damaged or missing), leaves an existing file's
// bytes alone, creates a missing one as the default record, marks it hidden,
// and a sound toggle writes byte 0 and carries the other 158 bytes as read.
//
// Input: byte 0 chooses what the drive holds (bit 0: no settings file, bit 1:
// a folder under its name, bit 2: no attribute store, bit 3: a folder under
// the store's name); byte 1 the settings file's length; then the settings
// file; the rest is the attribute store.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/vorbix_probe.h"
#include "host/kit/temporary_directory.h"
#include "host/platform/files.h"
#include "host/platform/platform.h"
#include "platform/vm.h"
#include "tests/fuzz/fresh_process.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr std::size_t kRecord = 159;  // the settings record's bytes
const char kSettings[] = "zanto_lrng.dat";

void check(bool holds) {
  if (!holds) std::abort();
}

GameProbe probe() {
  GameProbe game;
  vorbix_probe(&game);
  return game;
}

void write(const fs::path& file, const Bytes& bytes) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

Bytes read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Drive {
  uint8_t layout = 0;
  Bytes settings;
  Bytes store;

  bool settings_file() const { return (layout & 3) == 0; }
  bool settings_folder() const { return (layout & 3) == 2; }
};

void play(const fs::path& dir, const Drive& drive) {
  const fs::path settings = dir / kSettings;
  const fs::path store = dir / vorbix::host::kAttributeStore;
  if (drive.settings_file()) write(settings, drive.settings);
  if (drive.settings_folder()) fs::create_directory(settings);
  if ((drive.layout & 12) == 0) write(store, drive.store);
  if ((drive.layout & 12) == 8) fs::create_directory(store);

  vorbix::host::Config config;
  config.entry_point = vm_main;
  config.package = VORBIX_DEFAULT_PACKAGE;
  config.system_drive_dir = dir;
  config.log = [](std::string_view) {};
  vorbix::host::Platform platform(config);
  platform.launch();
  platform.key_event(VM_KEY_EVENT_RELEASED, VM_KEY_OK);
  check(probe().screen == PROBE_SCREEN_MAIN_MENU);

  Bytes record(kRecord, 0);
  int sound = 1;
  if (drive.settings_file()) {
    std::copy_n(drive.settings.begin(), std::min(kRecord, drive.settings.size()), record.begin());
    sound = drive.settings.empty() ? 0 : std::min<int>(drive.settings[0], 1);
    check(read(settings) == drive.settings);
  } else if (!drive.settings_folder()) {
    record[0] = 1;
    check(read(settings) == record);
  }
  check(probe().sound_on == sound);
  if (!drive.settings_folder() && (drive.layout & 12) != 8) {
    check(vorbix::host::Files('C', dir).attributes(kSettings) == VM_FILE_ATTR_HIDDEN);
  }

  platform.key_event(VM_KEY_EVENT_PRESSED, VM_KEY_LEFT_SOFTKEY);
  platform.key_event(VM_KEY_EVENT_RELEASED, VM_KEY_LEFT_SOFTKEY);
  check(probe().sound_on == 1 - sound);
  if (drive.settings_folder()) return;
  Bytes expected = drive.settings_file() ? drive.settings : Bytes{};
  expected.resize(std::max(kRecord, expected.size()));
  std::copy(record.begin(), record.end(), expected.begin());
  expected[0] = static_cast<uint8_t>(1 - sound);
  check(read(settings) == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const vorbix::host::TemporaryDirectory top("vorbix-settings-fuzz-");
  FuzzedDataProvider input(data, size);
  Drive drive;
  drive.layout = input.ConsumeIntegral<uint8_t>();
  drive.settings = input.ConsumeBytes<uint8_t>(input.ConsumeIntegral<uint8_t>());
  drive.store = input.ConsumeRemainingBytes<uint8_t>();
  const fs::path dir = top.path() / "C";
  fs::remove_all(dir);
  fs::create_directory(dir);
  vorbix::fuzz::in_fresh_process([&] { play(dir, drive); });
  return 0;
}
