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

constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// A value named in `names`, or an integer.
int32_t named_or_int(const Line& line, std::size_t index, std::string_view what,
                     std::span<const host::Name> names) {
  if (const auto code = host::named_code(names, line.words[index])) return *code;
  return static_cast<int32_t>(int_word(line, index, what, kInt32Min, kInt32Max));
}

int32_t key_code(const Line& line, std::size_t index) {
  const std::string& word = line.words[index];
  if (const auto code = host::key_code(word)) return *code;
  const bool number = (word[0] >= '0' && word[0] <= '9') || word[0] == '-' || word[0] == '+';
  if (!number) {
    bad_line(line, "unknown key '" + word + "' (" + host::key_name_list() +
                       ", a digit, a capital letter or a number)");
  }
  return static_cast<int32_t>(int_word(line, index, "key code", kInt32Min, kInt32Max));
}

int32_t coordinate(const Line& line, std::size_t index, std::string_view what) {
  return static_cast<int32_t>(int_word(line, index, what, kInt32Min, kInt32Max));
}

}  // namespace

Action compile_start(const Line& line) {
  expect_words(line, 0);
  return [](RunContext& run) {
    run.started = true;
    run.hidden = false;
    run.platform.launch();
  };
}

Action compile_restart(const Line& line) {
  expect_words(line, 0);
  return [](RunContext& run) {
    if (!run.remake_platform) throw std::runtime_error("restart: no fresh game to be had here");
    run.remake_platform();
    run.started = true;
    run.hidden = false;
    // The new platform numbers its allocations from 1 again.
    run.heap_mark.reset();
    run.platform.launch();
  };
}

std::function<void()> platform_remaker(std::optional<host::Platform>& slot,
                                       const host::Config& config) {
  return [&slot, config] {
    slot.reset();
    if (!host::fresh_game_globals()) {
      throw std::runtime_error("restart: this build cannot start the game afresh in one process");
    }
    slot.emplace(config);
  };
}

Action compile_sys(const Line& line) {
  expect_words(line, 1);
  const auto message =
      static_cast<int32_t>(int_word(line, 0, "system event", kInt32Min, kInt32Max));
  return [message](RunContext& run) {
    if (message == VM_SYSEVT_HIDDEN) run.hidden = true;
    if (message == VM_SYSEVT_SHOWN) run.hidden = false;
    run.platform.system_event(message);
  };
}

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
  InputEvent release = press;
  release.event = VM_PEN_EVENT_RELEASED;
  return [press, release](RunContext& run) {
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

}  // namespace vorbix::headless
