// SPDX-License-Identifier: Apache-2.0
// The host: one implementation of platform/vm.h shared by every front end.
//
// A front end creates one Platform, launches the application and feeds it
// events and time; this header is all it needs. The vm_* functions are thin
// shims onto the pieces of the current Platform (platform_pieces.h).
// Everything runs on the caller's thread, one callback at a time.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "host/platform/platform_types.h"

namespace vorbix::host {

struct PlatformPieces;

class Platform {
 public:
  // Opens and validates the package; throws std::runtime_error naming the
  // fault when it is unreadable or malformed. Becomes the current instance.
  explicit Platform(Config config);
  ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // The instance the vm_* shims work on.
  static Platform& current();
  static bool exists();

  // Driving the application. Each call delivers its event (and whatever the
  // callbacks queued meanwhile) before it returns; nothing after vm_exit_app.
  void launch();  // vm_main, then system event 4, then system event 1
  void system_event(int32_t message, int32_t param = 0);
  void key_event(int32_t event, int32_t keycode);
  void pen_event(int32_t event, int32_t x, int32_t y);
  // Moves the clock by `ms`, delivering every timer and MIDI callback that
  // falls due on the way, in time order.
  void advance(uint64_t ms);
  // Milliseconds from now until the next timer or MIDI callback is due.
  std::optional<uint64_t> next_due_in_ms() const;
  uint64_t elapsed_ms() const;
  bool exited() const;

  // What the user sees: the composed 240 x 320 RGB565 screen.
  const uint16_t* screen() const;
  uint64_t flush_count() const;

  Stats stats() const;
  // The nth allocation or charge from now (1 = the next one) fails; 0
  // cancels.
  void fail_allocation(int nth);
  // Every allocation or charge of more than `bytes` fails; nullopt cancels.
  void fail_allocation_over(std::optional<std::size_t> bytes);
  // The nth vm_create_timer from now (1 = the next one) is refused.
  void refuse_timer(int nth);
  // The nth file open, read or write from now (1 = the next one) fails.
  void fail_file(FileOperation operation, int nth);
  // The nth vm_graphic_create_layer from now (1 = the next one) is refused.
  void refuse_layer(int nth);
  // The nth vm_midi_play from now (1 = the next one) is refused.
  void refuse_tune(int nth);
  void set_midi_output(MidiOutput* output);
  // Every heap block and charge not yet given back, oldest first.
  std::vector<HeapBlock> live_blocks() const;

  const Config& config() const;

  // Tracing of platform calls (cheap when off). set_trace starts (or, with
  // null, stops) it mid-run, so a benchmark can watch one event unslowed.
  bool tracing() const;
  void set_trace(std::function<void(std::string_view)> trace);
  void trace(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void log(std::string_view line);

 private:
  friend PlatformPieces& pieces_of(Platform& platform);

  // Queues one call into the application. When its turn comes,
  // `registered()` gives the callback (null: nothing happens), the trace
  // says "-> NAME(ARGS)" and the callback runs with `args`.
  template <class Registered, class... Args>
  void deliver(const char* name, Registered registered, Args... args);

  Config config_;
  std::unique_ptr<PlatformPieces> pieces_;
};

}  // namespace vorbix::host
