// The real game on the built package, brought up to its main menu once per
// benchmark run: the game's globals are process-wide, so there is one
// platform for the whole run.
#pragma once

#include <filesystem>

#include "host/core/platform.h"
#include "platform/vm.h"

namespace vorbix::bench {

inline host::Platform& game() {
  static host::Platform platform([] {
    auto drive = std::filesystem::temp_directory_path() / "vorbix_bench_drive";
    std::filesystem::remove_all(drive);
    std::filesystem::create_directories(drive);
    host::Config config;
    config.entry_point = vm_main;
    config.package = VORBIX_DEFAULT_PACKAGE;
    config.system_drive_dir = drive;
    return config;
  }());
  static bool started = false;
  if (!started) {
    platform.launch();
    platform.key_event(VM_KEY_EVENT_RELEASED, VM_KEY_OK);  // welcome -> menu
    started = true;
  }
  return platform;
}

}  // namespace vorbix::bench
