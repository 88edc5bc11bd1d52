// SPDX-License-Identifier: Apache-2.0
// Commands that check what the game holds: heap-mark, expect-no-leaks and
// expect-invariants.
#include "host/headless/commands.h"
#include "host/headless/invariants.h"

namespace vorbix::headless {
namespace {

// Saves two numbers in the run, which expect-no-leaks and the menu check of expect-invariants read
// later. A second heap-mark replaces the first.
Action compile_heap_mark(const Line& line) {
  expect_words(line, 0);
  return [](RunContext& run) {
    const host::Stats stats = run.platform.stats();
    // The bytes alone would miss a swap: free a 20-byte block, make another of 20, and the level
    // is the same. The allocation number tells the new block from those made before the mark.
    run.heap_mark = RunContext::HeapMark{stats.heap_in_use, stats.allocations};
  };
}

Action compile_expect_no_leaks(const Line& line) {
  expect_words(line, 0);
  return [](RunContext& run) {
    // The mark is tested when the action runs, since only then is it known whether one was set.
    // run.fail has to leave the action here, because heap_off_mark dereferences the mark without a
    // test of its own.
    if (!run.heap_mark) run.fail("expect-no-leaks: no heap-mark before it");
    if (auto off = heap_off_mark(run)) run.fail("expect-no-leaks: " + *off);
  };
}

// Passes without looking at anything before the game is started and after it has exited, as
// broken_invariant returns nullopt in both states.
Action compile_expect_invariants(const Line& line) {
  expect_words(line, 0);
  return [](RunContext& run) {
    if (auto broken = broken_invariant(run)) run.fail("expect-invariants: " + *broken);
  };
}

// This file's command rows (Command in commands.h).
constexpr Command kCommands[] = {
    {"heap-mark", "heap-mark",
     "remembers the heap as it stands: its bytes in use and the number of the latest allocation",
     compile_heap_mark},
    {"expect-no-leaks", "expect-no-leaks",
     "fails unless the heap stands at the mark's level; the message lists every block made since "
     "the mark that is still live, each with its number, size and what made it (`#57 6 bytes "
     "vm_malloc`, `#4 3730 bytes vm_load_resource(\"background.jpg\")`, `#90 153600 bytes picture "
     "240x320, 1 frame`). The word name and the letter outline that the game keeps after leaving "
     "their screen (until its next entry) count on top of the level, not as leaks",
     compile_expect_no_leaks},
    {"expect-invariants", "expect-invariants",
     "fails unless everything holds that must hold after any event (the soak checks the same after "
     "each one): a known screen; no layer while hidden, at most one while shown and `screen_layer` "
     "set exactly when there is one; at most two timers, none while hidden or on the menu or "
     "welcome screen; no find-the-word feedback on a layer without its timer; at most the two font "
     "canvases; on the menu, with a `heap-mark` set, the heap at the mark's level as for "
     "`expect-no-leaks`",
     compile_expect_invariants},
};

}  // namespace

std::span<const Command> heap_commands() {
  return kCommands;
}

}  // namespace vorbix::headless
