// SPDX-License-Identifier: Apache-2.0
// Commands that check what the game holds: heap-mark, expect-no-leaks and
// expect-invariants.
#include "host/headless/commands.h"
#include "host/headless/invariants.h"

namespace vorbix::headless {

Action compile_heap_mark(const Line& line) {
  expect_words(line, 0);
  return [](RunContext& run) {
    const host::Stats stats = run.platform.stats();
    run.heap_mark = RunContext::HeapMark{stats.heap_in_use, stats.allocations};
  };
}

Action compile_expect_no_leaks(const Line& line) {
  expect_words(line, 0);
  return [](RunContext& run) {
    if (!run.heap_mark) run.fail("expect-no-leaks: no heap-mark before it");
    if (auto off = heap_off_mark(run)) run.fail("expect-no-leaks: " + *off);
  };
}

Action compile_expect_invariants(const Line& line) {
  expect_words(line, 0);
  return [](RunContext& run) {
    if (auto broken = broken_invariant(run)) run.fail("expect-invariants: " + *broken);
  };
}

}  // namespace vorbix::headless
