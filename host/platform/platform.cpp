/*
 * Runs the game's callbacks in virtual time and gives the host its controls over them. Launch,
 * input events and advance post work to the event queue through deliver or directly, then drain
 * it, so callbacks run inside these calls. Timers and the playing tune share one clock, which
 * advance moves from one due moment to the next. A single pointer holds the current Platform for
 * code that has no reference to it. The remaining methods forward to the pieces or to the
 * configuration.
 */
#include "host/platform/platform.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <utility>

#include "host/platform/log_level.h"
#include "host/platform/platform_pieces.h"
#include "platform/vm.h"

namespace vorbix::host {
namespace {

Platform* current_platform = nullptr;

}  // namespace

// midi keeps a reference to clock, so the clock has to live at least as long.
PlatformPieces::PlatformPieces(const Config& config)
    : heap(config.heap_limit),
      graphics(heap, config.picture_cache_bytes),
      text(graphics),
      resources(config.package, heap, config.without, config.package_on_storage),
      files(config.system_drive, config.system_drive_dir),
      clock(config.start_time),
      timers(clock),
      midi(clock) {}

PlatformPieces& pieces_of(Platform& platform) {
  return *platform.pieces_;
}

// The pieces are built from config_, not from the parameter, which has been moved from by then;
// config_ must therefore be initialised first.
Platform::Platform(Config config)
    : config_(std::move(config)), pieces_(std::make_unique<PlatformPieces>(config_)) {
  // The reporter captures this, so the Platform must stay at its address while the heap can
  // report. The text is a view with no promised NUL, hence the explicit length.
  pieces_->heap.set_reporter([this](std::string_view what) {
    if (tracing()) {
      trace("heap: %.*s", static_cast<int>(what.size()), what.data());
    } else {
      std::fprintf(stderr, "vorbix host: %.*s\n", static_cast<int>(what.size()), what.data());
    }
  });
  // The newest Platform takes over as the current one.
  current_platform = this;
}

Platform::~Platform() {
  // Destroying an older Platform leaves a newer one in place.
  if (current_platform == this) current_platform = nullptr;
}

// Aborts because there is no object to return a reference to; exists() lets a caller ask first.
Platform& Platform::current() {
  if (!current_platform) {
    std::fprintf(stderr, "vorbix host: a vm_* call was made with no Platform\n");
    std::abort();
  }
  return *current_platform;
}

bool Platform::exists() {
  return current_platform != nullptr;
}

void Platform::launch() {
  if (!config_.entry_point) throw std::logic_error("launch() needs Config::entry_point");
  auto& events = pieces_->events;
  // vm_main is posted ahead of the two system events, and their callback is looked up only when
  // each runs, so one that vm_main registers can receive them.
  events.post([this] {
    trace("-> vm_main");
    config_.entry_point();
  });
  for (int32_t message : {VM_SYSEVT_CREATED, VM_SYSEVT_SHOWN}) {
    deliver(
        "sysevt", [this] { return pieces_->events.sysevt_callback(); }, message, 0);
  }
  events.drain();
}

template <class Registered, class... Args>
void Platform::deliver(const char* name, Registered registered, Args... args) {
  // Everything is captured by value because the caller's locals may be gone when this runs; name
  // is kept as a bare pointer, so it should be a string literal. Calling registered() here, not at
  // the post, means a callback changed or removed in between is respected.
  pieces_->events.post([this, name, registered, args...] {
    if (auto callback = registered()) {
      // The argument list is built only while tracing; a key event with 1 and 5 shows as "->
      // key(1, 5)".
      if (tracing()) {
        std::string list;
        for (const int32_t arg : std::initializer_list<int32_t>{args...})
          list += (list.empty() ? "" : ", ") + std::to_string(arg);
        trace("-> %s(%s)", name, list.c_str());
      }
      callback(args...);
    }
  });
}

void Platform::system_event(int32_t message, int32_t param) {
  deliver(
      "sysevt", [this] { return pieces_->events.sysevt_callback(); }, message, param);
  pieces_->events.drain();
}

void Platform::key_event(int32_t event, int32_t keycode) {
  deliver(
      "key", [this] { return pieces_->events.key_callback(); }, event, keycode);
  pieces_->events.drain();
}

void Platform::pen_event(int32_t event, int32_t x, int32_t y) {
  deliver(
      "pen", [this] { return pieces_->events.pen_callback(); }, event, x, y);
  pieces_->events.drain();
}

void Platform::advance(uint64_t ms) {
  auto& p = *pieces_;
  const uint64_t target = p.clock.now_ms() + ms;
  // One due item at a time, so whatever a callback changes (a timer deleted,
  // a tune restarted) is seen before the next item is chosen.
  while (!p.events.exited()) {
    const auto timer = p.timers.next_due();
    const auto tune_end = p.midi.next_due();
    const bool timer_first = timer && (!tune_end || timer->due < *tune_end);
    // UINT64_MAX means nothing is due, which ends the loop for any target below it.
    const Due due = timer_first ? timer->due : tune_end ? *tune_end : Due{UINT64_MAX, 0};
    if (due.at_ms > target) break;
    // The clock moves before the callback runs, so the game sees the due time and not the target.
    // From 100, advance(50) with a timer due at 120 runs it at 120 and ends at 150.
    p.clock.move_to(due.at_ms);
    if (timer_first) {
      const int32_t id = timer->id;
      // Rescheduled before the callback is delivered, so a callback that deletes or changes its
      // timer has the last word.
      p.timers.reschedule(id);
      deliver(
          "timer", [this, id] { return pieces_->timers.callback(id); }, id);
    } else {
      // finish() removes the tune, so its handle and callback are copied out first and the
      // callback is free to start another tune.
      const auto finished = p.midi.finish();
      deliver(
          "midi", [finished] { return finished.callback; }, finished.handle,
          int32_t{VM_MIDI_EVENT_FINISHED});
    }
    p.events.drain();
  }
  // Reached after an exit as well, so the clock ends at the target either way.
  p.clock.move_to(target);
}

// With the clock at 100, a timer due at 130 and a tune ending at 120 give 20. An item already due
// gives 0, which differs from nullopt, where nothing is pending.
std::optional<uint64_t> Platform::next_due_in_ms() const {
  const auto timer = pieces_->timers.next_due();
  const auto tune_end = pieces_->midi.next_due();
  std::optional<uint64_t> at;
  if (timer) at = timer->due.at_ms;
  if (tune_end && (!at || tune_end->at_ms < *at)) at = tune_end->at_ms;
  if (!at) return std::nullopt;
  const uint64_t now = pieces_->clock.now_ms();
  return *at > now ? *at - now : 0;
}

uint64_t Platform::elapsed_ms() const {
  return pieces_->clock.now_ms();
}
bool Platform::exited() const {
  return pieces_->events.exited();
}

const uint16_t* Platform::screen() const {
  return pieces_->graphics.screen();
}
uint64_t Platform::flush_count() const {
  return pieces_->graphics.flush_count();
}

Stats Platform::stats() const {
  const auto& p = *pieces_;
  Stats stats;
  stats.layers = p.graphics.layer_count();
  stats.canvases = p.graphics.canvas_count();
  stats.timers = p.timers.count();
  stats.heap_in_use = p.heap.in_use();
  stats.heap_peak = p.heap.peak();
  stats.allocations = p.heap.sequence();
  stats.picture_cache_in_use = p.graphics.picture_cache().in_use();
  stats.picture_cache_peak = p.graphics.picture_cache().peak();
  // Plays counts only tunes that started, while stops counts every call, even one whose handle is
  // not playing.
  stats.midi_plays = p.midi.plays();
  stats.midi_stops = p.midi.stops();
  stats.tune_playing = p.midi.playing();
  return stats;
}

void Platform::fail_allocation(int nth) {
  pieces_->heap.fail_nth(nth);
}
void Platform::refuse_timer(int nth) {
  pieces_->timers.refuse_nth(nth);
}
void Platform::fail_allocation_over(std::optional<std::size_t> bytes) {
  pieces_->heap.fail_over(bytes);
}
void Platform::refuse_layer(int nth) {
  pieces_->graphics.refuse_layer(nth);
}
// Bytes that are not a playable tune do not use up the count, since Midi::play rejects them before
// it asks the countdown.
void Platform::refuse_tune(int nth) {
  pieces_->midi.refuse_nth(nth);
}
void Platform::fail_file(FileOperation operation, int nth) {
  pieces_->files.fail_nth(operation, nth);
}
std::vector<HeapBlock> Platform::live_blocks() const {
  return pieces_->heap.live();
}
// Only the pointer is kept, so the output must outlive its use here; null turns output off. A tune
// already playing is not started on a new output.
void Platform::set_midi_output(MidiOutput* output) {
  pieces_->midi.set_output(output);
}

const Config& Platform::config() const {
  return config_;
}
bool Platform::tracing() const {
  return static_cast<bool>(config_.trace);
}

void Platform::set_trace(std::function<void(std::string_view)> trace) {
  config_.trace = std::move(trace);
}

void Platform::trace(const char* format, ...) {
  if (!config_.trace) return;
  // Longer messages are cut to 511 characters and the closing NUL.
  char line[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  config_.trace(line);
}

void Platform::log(std::string_view line) {
  if (config_.log && log_line_shown(line, config_.log_level)) config_.log(line);
}

}  // namespace vorbix::host
