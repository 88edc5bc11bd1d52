// SPDX-License-Identifier: Apache-2.0
// The types a front end hands the host and gets back: its configuration,
// its sound output and the figures it reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "host/platform/date_time.h"

namespace vorbix::host {

struct Config {
  // The application's vm_main, which launch() runs: the front end names it,
  // so the host itself never refers to the game. Null: launch() throws.
  void (*entry_point)() = nullptr;
  std::filesystem::path package;           // the game's package; empty: no resources
  std::filesystem::path system_drive_dir;  // host directory behind the system drive
  char system_drive = 'C';
  DateTime start_time;               // what vm_get_time reports at elapsed 0
  std::size_t heap_limit = 1 << 20;  // application heap, bytes
  // Decoded pictures the host keeps for the next load of the same bytes,
  // beside the application heap, in one block of this size taken when the
  // platform starts. Enough for the main menu's seven (the full-screen
  // background among them, 272 KB with their keys), so going back to the
  // menu decodes nothing. 0: every load decodes.
  std::size_t picture_cache_bytes = 320 << 10;
  // Keep only the package's table in memory and read each resource from
  // the file when it is loaded, for a board whose RAM cannot hold the whole
  // package; the file must then stay as it was while the game runs.
  bool package_on_storage = false;
  std::set<std::string> without;              // resources reported missing
  std::function<void(std::string_view)> log;  // vm_app_log lines, unchanged; null: dropped
  // Lines whose level (the game's stamp: the second tab-separated field) is
  // above this never reach `log`; the trace still shows every call. The
  // game's levels run 2 (errors) to 5 (entry and exit traces).
  int log_level = 9;
  std::function<void(std::string_view)> trace;  // one line per platform call; null: off
};

// Real sound for a front end; headless runs play silently in virtual time.
class MidiOutput {
 public:
  virtual ~MidiOutput() = default;
  virtual void start(int32_t handle, std::span<const uint8_t> smf, int32_t repeats) = 0;
  virtual void stop(int32_t handle) = 0;
};

struct Stats {
  int layers = 0;    // live layers
  int canvases = 0;  // live decoded canvases
  int timers = 0;    // live timers
  std::size_t heap_in_use = 0;
  std::size_t heap_peak = 0;
  uint64_t allocations = 0;  // allocations and charges numbered so far
  // Bytes the decoded pictures kept between loads take, beside the heap.
  std::size_t picture_cache_in_use = 0;
  std::size_t picture_cache_peak = 0;
  int midi_plays = 0;  // vm_midi_play calls that returned a handle
  int midi_stops = 0;  // vm_midi_stop calls
  bool tune_playing = false;
};

// The file operations a fault can be aimed at.
enum class FileOperation { open, read, write };

// A heap block or charge not yet given back.
struct HeapBlock {
  uint64_t number;  // in the order asked for, from 1, as the trace shows it
  std::size_t size;
  std::string what;   // what made it: "vm_malloc", "vm_load_resource(\"a.gif\")", ...
  const void* block;  // what vm_malloc handed out; null for a charge
};

}  // namespace vorbix::host
