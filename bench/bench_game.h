// SPDX-License-Identifier: Apache-2.0
// The real game on the built package, brought up to its main menu once per
// benchmark run: the game's globals are process-wide, so there is one
// platform for the whole run.
#pragma once

#include <filesystem>

#include "app/vorbix.h"
#include "controls/main_menu_control.h"
#include "host/platform/platform.h"
#include "platform/vm.h"

namespace vorbix::bench {

// The game launched, showing its welcome screen.
inline host::Platform& launched() {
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
    started = true;
    platform.launch();
  }
  return platform;
}

// The game past its welcome screen, at the main menu.
inline host::Platform& game() {
  static bool entered = false;
  host::Platform& platform = launched();
  if (!entered) {
    entered = true;
    platform.key_event(VM_KEY_EVENT_RELEASED, VM_KEY_OK);
  }
  return platform;
}

// From the main menu (drawn afresh), into menu item `item`: 0 learn the
// ABC, 1 find the word, 2 play with colours.
inline void open_menu_item(int32_t item) {
  game();
  vorbix_main_menu_screen();
  app_cntrl.main_menu_state.focus = item;
  game().key_event(VM_KEY_EVENT_RELEASED, VM_KEY_OK);
}

// Opens every activity from the menu, lets its timers run and goes back:
// the heap's high-water mark then covers every screen.
inline host::Stats visit_every_screen() {
  for (int32_t item = 0; item < 3; ++item) {
    open_menu_item(item);
    game().advance(3000);
    game().key_event(VM_KEY_EVENT_RELEASED, VM_KEY_RIGHT_SOFTKEY);
  }
  return game().stats();
}

}  // namespace vorbix::bench
