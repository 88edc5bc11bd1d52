// SPDX-License-Identifier: Apache-2.0
// The real game on the built package, brought up to its main menu once per
// benchmark run: the game's globals are process-wide, so there is one
// platform for the whole run. The benchmarks drive it only with events, as a
// front end does, and read it through the probe.
#pragma once

#include <filesystem>

#include "app/vorbix_probe.h"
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

inline GameProbe probe() {
  GameProbe state;
  vorbix_probe(&state);
  return state;
}

inline void release(int32_t code) {
  game().key_event(VM_KEY_EVENT_RELEASED, code);
}

// The right key until the focus is on `slot`, of `slots` that it cycles
// through from `focus`.
inline void focus_by_right_key(int32_t focus, int32_t slot, int32_t slots) {
  for (int32_t moves = ((slot - focus) % slots + slots) % slots; moves > 0; --moves) {
    release(VM_KEY_RIGHT);
  }
}

// From the main menu, into menu item `item`: 0 learn the ABC, 1 find the
// word, 2 play with colours.
inline void open_menu_item(int32_t item) {
  game();
  focus_by_right_key(probe().main_focus, item, PROBE_MENU_ITEMS);
  release(VM_KEY_OK);
}

// What a phone does on return from a call: the game hidden, then shown, which
// draws its screen again on a new layer.
inline void hide() {
  game().system_event(VM_SYSEVT_HIDDEN);
}
inline void show() {
  game().system_event(VM_SYSEVT_SHOWN);
}

// Opens every activity from the menu, lets its timers run and goes back:
// the heap's high-water mark then covers every screen.
inline host::Stats visit_every_screen() {
  for (int32_t item = 0; item < 3; ++item) {
    open_menu_item(item);
    game().advance(3000);
    release(VM_KEY_RIGHT_SOFTKEY);
  }
  return game().stats();
}

}  // namespace vorbix::bench
