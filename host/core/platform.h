// The host: one implementation of platform/vm.h shared by every front end.
//
// A front end creates one Platform, launches the application and feeds it
// events and time. The vm_* functions are thin shims onto the current
// Platform. Everything runs on the caller's thread, one callback at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "host/core/date_time.h"

namespace vorbix::host {

class Heap;
class Graphics;
class Resources;
class Files;
class Timers;
class Midi;
class Text;
class EventLoop;
class Clock;
enum class FileOperation;

struct Config {
  // The application's vm_main, which launch() runs: the front end names it,
  // so the host itself never refers to the game. Null: launch() throws.
  void (*entry_point)() = nullptr;
  std::filesystem::path package;           // the game's package; empty: no resources
  std::filesystem::path system_drive_dir;  // host directory behind the system drive
  char system_drive = 'C';
  DateTime start_time;                          // what vm_get_time reports at elapsed 0
  std::size_t heap_limit = 1 << 20;             // application heap, bytes
  std::set<std::string> without;                // resources reported missing
  std::function<void(std::string_view)> log;    // vm_app_log lines, unchanged; null: dropped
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
  int midi_plays = 0;  // vm_midi_play calls that returned a handle
  int midi_stops = 0;  // vm_midi_stop calls
  bool tune_playing = false;
};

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
  // The nth allocation from now (1 = the next one) fails.
  void fail_allocation(int nth);
  // The nth vm_create_timer from now (1 = the next one) is refused.
  void refuse_timer(int nth);
  // The nth file open, read or write from now (1 = the next one) fails.
  void fail_file(FileOperation operation, int nth);
  void set_midi_output(MidiOutput* output);

  const Config& config() const;
  Heap& heap();
  Graphics& graphics();
  Resources& resources();
  Files& files();
  Timers& timers();
  Midi& midi();
  Text& text();
  EventLoop& events();
  Clock& clock();

  // Tracing of platform calls (cheap when off).
  bool tracing() const;
  void trace(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void log(std::string_view line);

 private:
  struct Pieces;
  Config config_;
  std::unique_ptr<Pieces> pieces_;
};

}  // namespace vorbix::host
