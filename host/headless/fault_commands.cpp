// SPDX-License-Identifier: Apache-2.0
// Commands that aim a fault at the host: an allocation, a timer, a file
// operation, a layer or a tune that the platform refuses.
#include <limits>
#include <string>

#include "host/headless/commands.h"

namespace vorbix::headless {

namespace {

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();

// "N": the Nth call from now (1 = the next) fails; 0 cancels.
int nth_word(const Line& line, std::size_t index, std::string_view what) {
  return static_cast<int>(int_word(line, index, what, 0, kInt32Max));
}

// `NAME N` aiming one of the platform's countdowns.
Action aim_countdown(const Line& line, std::string_view what, void (host::Platform::*aim)(int)) {
  expect_words(line, 1);
  const int nth = nth_word(line, 0, what);
  return [nth, aim](RunContext& run) { (run.platform.*aim)(nth); };
}

}  // namespace

Action compile_fail_alloc(const Line& line) {
  expect_words(line, 1);
  const int nth = nth_word(line, 0, "allocation number");
  return [nth](RunContext& run) {
    // 0 cancels every allocation fault, the size threshold too.
    if (nth == 0) run.platform.fail_allocation_over(std::nullopt);
    run.platform.fail_allocation(nth);
  };
}

Action compile_fail_alloc_over(const Line& line) {
  expect_words(line, 1);
  const auto bytes =
      static_cast<std::size_t>(int_word(line, 0, "bytes", 0, std::numeric_limits<int64_t>::max()));
  return [bytes](RunContext& run) { run.platform.fail_allocation_over(bytes); };
}

Action compile_fail_timer(const Line& line) {
  return aim_countdown(line, "timer number", &host::Platform::refuse_timer);
}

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
    bad_line(line, "unknown file operation '" + name + "' (open, read or write)");
  }
  const int nth = nth_word(line, 1, "operation number");
  return [operation, nth](RunContext& run) { run.platform.fail_file(operation, nth); };
}

Action compile_fail_layer(const Line& line) {
  return aim_countdown(line, "layer number", &host::Platform::refuse_layer);
}

Action compile_fail_tune(const Line& line) {
  return aim_countdown(line, "tune number", &host::Platform::refuse_tune);
}

}  // namespace vorbix::headless
