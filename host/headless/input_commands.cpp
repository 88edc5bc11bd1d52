// SPDX-License-Identifier: Apache-2.0
// Commands that drive the game: launch, system events, keys, pen and time.
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>

#include "host/headless/commands.h"
#include "host/kit/fresh_game.h"
#include "host/kit/key_names.h"
#include "platform/vm.h"

namespace vorbix::headless {

namespace {

// Codes, system events and coordinates are all parsed against these bounds, so the casts to
// int32_t below keep the value.
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// A value named in `names`, or an integer.
int32_t named_or_int(const Line& line, std::size_t index, std::string_view what,
                     std::span<const host::Name> names) {
  // Names go first, and the same word can mean different numbers in different tables: `press` is 2
  // for a key but 1 for the pen.
  if (const auto code = host::named_code(names, line.words[index])) return *code;
  return static_cast<int32_t>(int_word(line, index, what, kInt32Min, kInt32Max));
}

int32_t key_code(const Line& line, std::size_t index) {
  const std::string& word = line.words[index];
  // A word that names a key is taken as that key and never reaches the integer parse below.
  if (const auto code = host::key_code(word)) return *code;
  // The first character only picks the error message: `Foo` gets the list of keys, while `12x`
  // goes on to int_word and is judged as a number. An empty word reads the string's terminator
  // here and counts as no number.
  const bool number = (word[0] >= '0' && word[0] <= '9') || word[0] == '-' || word[0] == '+';
  if (!number) {
    bad_line(line, "unknown key '" + word + "' (" + host::key_name_list() +
                       ", a digit, a capital letter or a number)");
  }
  return static_cast<int32_t>(int_word(line, index, "key code", kInt32Min, kInt32Max));
}

// Takes the whole int32 range, negative values included, so a scenario can aim outside the screen.
// Nothing is clamped at this point.
int32_t coordinate(const Line& line, std::size_t index, std::string_view what) {
  return static_cast<int32_t>(int_word(line, index, what, kInt32Min, kInt32Max));
}

Action compile_start(const Line& line) {
  expect_words(line, 0);
  return [](RunContext& run) {
    // broken_invariant judges only a run marked as started, and it expects no layers while hidden
    // is set, so both flags are put right before the launch makes anything.
    run.started = true;
    run.hidden = false;
    run.platform.launch();
  };
}

Action compile_restart(const Line& line) {
  expect_words(line, 0);
  return [](RunContext& run) {
    // remake_platform may be empty, and calling an empty std::function would throw an error that
    // says nothing about restart.
    if (!run.remake_platform) throw std::runtime_error("restart: no fresh game to be had here");
    // Must come before the flags, the mark and the launch: if it throws, the run's bookkeeping
    // stays as it was and nothing is launched.
    run.remake_platform();
    run.started = true;
    run.hidden = false;
    // The new platform numbers its allocations from 1 again.
    run.heap_mark.reset();
    run.platform.launch();
  };
}

}  // namespace

// The returned function keeps a reference to slot, which must therefore outlive it, but its own
// copy of config, so every restart builds the platform from the same settings.
std::function<void()> platform_remaker(std::optional<host::Platform>& slot,
                                       const host::Config& config) {
  return [&slot, config] {
    // The old platform is destroyed first, so it never meets the fresh globals or a second
    // platform. If the globals cannot be put back, the slot stays empty and the exception keeps
    // the caller from launching.
    slot.reset();
    if (!host::fresh_game_globals()) {
      throw std::runtime_error("restart: this build cannot start the game afresh in one process");
    }
    // std::optional builds the new platform in its own storage, so it has the address of the old
    // one.
    slot.emplace(config);
  };
}

namespace {

Action compile_sys(const Line& line) {
  expect_words(line, 1);
  const auto message =
      static_cast<int32_t>(int_word(line, 0, "system event", kInt32Min, kInt32Max));
  return [message](RunContext& run) { run.send_sys(message); };
}

// The event is filled in completely while the line is compiled; the action only delivers its copy.
Action compile_key(const Line& line) {
  expect_words(line, 2);
  InputEvent event;
  event.kind = InputEvent::Kind::key;
  event.event = named_or_int(line, 0, "key event", host::kKeyEventNames);
  event.code = key_code(line, 1);
  return [event](RunContext& run) { run.deliver(event); };
}

Action compile_pen(const Line& line) {
  expect_words(line, 3);
  InputEvent event;
  event.kind = InputEvent::Kind::pen;
  event.event = named_or_int(line, 0, "pen event", host::kPenEventNames);
  event.x = coordinate(line, 1, "x");
  event.y = coordinate(line, 2, "y");
  return [event](RunContext& run) { run.deliver(event); };
}

Action compile_tap(const Line& line) {
  expect_words(line, 2);
  InputEvent press;
  press.kind = InputEvent::Kind::pen;
  press.event = VM_PEN_EVENT_PRESSED;
  press.x = coordinate(line, 0, "x");
  press.y = coordinate(line, 1, "y");
  // Copying the press gives the release the same kind and position, so only the event number has
  // to change.
  InputEvent release = press;
  release.event = VM_PEN_EVENT_RELEASED;
  return [press, release](RunContext& run) {
    // The press must go first. The action does not advance the clock between the two; a scenario
    // that needs a long press writes `pen press`, `wait` and `pen release`.
    run.deliver(press);
    run.deliver(release);
  };
}

Action compile_wait(const Line& line) {
  expect_words(line, 1);
  // A day of virtual time is far beyond any scenario; more is a typo.
  const auto ms = static_cast<uint64_t>(int_word(line, 0, "milliseconds", 0, 86'400'000));
  return [ms](RunContext& run) { run.platform.advance(ms); };
}

// This file's command rows (Command in commands.h).
constexpr Command kCommands[] = {
    {"start", "start", "launch: `vm_main`, then system events 4 and 1", compile_start},
    {"restart", "restart",
     "a fresh game after it ended, as a kiosk starts it again: the host's platform is made anew "
     "(heap, timers, layers, open files; faults cancelled; a `heap-mark` forgotten), the game's "
     "globals are put back as a fresh load has them, and it is launched as by `start`, on the same "
     "drive. The wasm build has no `restart` (its runner takes a fresh load for that)",
     compile_restart},
    {"sys", "sys N", "system event N (1 shown, 5 quit, 6 hidden, any other number as given)",
     compile_sys},
    {"key", "key press|release|N CODE",
     "key event (press = 2, release = 1, or the number N). CODE: a key's name ([the table "
     "below](#keys)) or an integer",
     compile_key},
    {"pen", "pen press|release|move|N X Y",
     "pen event (press = 1, release = 2, move = 3, or N) at X, Y", compile_pen},
    {"tap", "tap X Y", "pen press, then pen release, at X, Y", compile_tap},
    {"wait", "wait MS",
     "moves the virtual clock by MS (0 … 86400000) milliseconds, delivering every timer and MIDI "
     "callback that falls due, in time order",
     compile_wait},
};

}  // namespace

std::span<const Command> input_commands() {
  return kCommands;
}

}  // namespace vorbix::headless
