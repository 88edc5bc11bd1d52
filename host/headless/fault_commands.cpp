// SPDX-License-Identifier: Apache-2.0
// Commands that aim a fault at the host: an allocation, a timer, a file
// operation, a layer or a tune that the platform refuses.
#include <limits>
#include <string>

#include "host/headless/commands.h"

namespace vorbix::headless {

namespace {

// Largest N that the platform's int countdowns can take, kept in 64 bits to match the bounds
// int_word is given.
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// "N": the Nth call from now (1 = the next) fails; 0 cancels.
int nth_word(const Line& line, std::size_t index, std::string_view what) {
  // The bounds 0 to 2147483647 are the non-negative range of an int, so a word within them
  // survives the cast unchanged.
  return static_cast<int>(int_word(line, index, what, 0, kInt32Max));
}

// `NAME N` aiming one of the platform's countdowns.
Action aim_countdown(const Line& line, std::string_view what, void (host::Platform::*aim)(int)) {
  // The count comes first because nth_word reads word 0.
  expect_words(line, 1);
  // Parsed while the line is compiled, so a bad number is reported against its line and not when
  // the action runs.
  const int nth = nth_word(line, 0, what);
  // Captures copies of the count and the member pointer, so the action does not need the Line to
  // stay alive.
  return [nth, aim](RunContext& run) { (run.platform.*aim)(nth); };
}

// Two allocation faults can be pending at once: this countdown and the size threshold. A nonzero N
// leaves a threshold set earlier by fail-alloc-over in force.
Action compile_fail_alloc(const Line& line) {
  expect_words(line, 1);
  const int nth = nth_word(line, 0, "allocation number");
  return [nth](RunContext& run) {
    // 0 cancels every allocation fault, the size threshold too.
    if (nth == 0) run.platform.fail_allocation_over(std::nullopt);
    // Called for 0 as well, which is what cancels the countdown.
    run.platform.fail_allocation(nth);
  };
}

// Here 0 is a real threshold and cancels nothing: every allocation of one byte or more then fails.
// Only `fail-alloc 0` lifts it, by passing nullopt.
Action compile_fail_alloc_over(const Line& line) {
  expect_words(line, 1);
  const auto bytes =
      static_cast<std::size_t>(int_word(line, 0, "bytes", 0, std::numeric_limits<int64_t>::max()));
  return [bytes](RunContext& run) { run.platform.fail_allocation_over(bytes); };
}

Action compile_fail_timer(const Line& line) {
  return aim_countdown(line, "timer number", &host::Platform::refuse_timer);
}

// Does its own parsing because fail_file takes an operation beside the count, which the pointer
// type in aim_countdown cannot carry.
Action compile_fail_file(const Line& line) {
  expect_words(line, 2);
  const std::string& name = line.words[0];
  host::FileOperation operation;
  if (name == "open") {
    operation = host::FileOperation::open;
  } else if (name == "read") {
    operation = host::FileOperation::read;
  } else if (name == "write") {
    operation = host::FileOperation::write;
  } else {
    // bad_line must not return: operation has no value on this path, and the action below would
    // capture it.
    bad_line(line, "unknown file operation '" + name + "' (open, read or write)");
  }
  const int nth = nth_word(line, 1, "operation number");
  // The operation travels with its count, so `fail-file read 0` cancels the read fault and leaves
  // one aimed at write.
  return [operation, nth](RunContext& run) { run.platform.fail_file(operation, nth); };
}

Action compile_fail_layer(const Line& line) {
  return aim_countdown(line, "layer number", &host::Platform::refuse_layer);
}

Action compile_fail_tune(const Line& line) {
  return aim_countdown(line, "tune number", &host::Platform::refuse_tune);
}

// This file's command rows (Command in commands.h).
constexpr Command kCommands[] = {
    {"fail-alloc", "fail-alloc N",
     "the Nth allocation or heap charge from now (1 = the next) fails: `vm_malloc`/`vm_calloc` "
     "return null, `vm_load_resource` returns null, a decode whose pixels cannot be charged fails. "
     "`fail-alloc 0` cancels every pending allocation fault, a `fail-alloc-over` too",
     compile_fail_alloc},
    {"fail-alloc-over", "fail-alloc-over BYTES",
     "from now on every allocation or charge of more than BYTES fails, until `fail-alloc 0`",
     compile_fail_alloc_over},
    {"fail-timer", "fail-timer N",
     "the Nth `vm_create_timer` from now (1 = the next) is refused (a negative id); `fail-timer 0` "
     "cancels",
     compile_fail_timer},
    {"fail-file", "fail-file open|read|write N",
     "the Nth file open, read or write from now fails as a failing drive would: an open returns a "
     "negative handle, a read or write does nothing and returns a negative count; N = 0 cancels "
     "that operation's fault",
     compile_fail_file},
    {"fail-layer", "fail-layer N",
     "the Nth `vm_graphic_create_layer` from now is refused (a negative handle); 0 cancels",
     compile_fail_layer},
    {"fail-tune", "fail-tune N",
     "the Nth `vm_midi_play` from now is refused (a negative handle; the tune that plays goes on); "
     "0 cancels",
     compile_fail_tune},
};

}  // namespace

std::span<const Command> fault_commands() {
  return kCommands;
}

}  // namespace vorbix::headless
