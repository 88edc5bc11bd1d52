// SPDX-License-Identifier: Apache-2.0
// What must hold after every event, whatever the child does and whatever
// the platform refuses: checked by `expect-invariants` and by the soak
// after each event it sends.
#pragma once

#include <optional>
#include <string>

#include "app/vorbix_probe.h"
#include "host/headless/commands.h"

namespace vorbix::headless {

// The first invariant that does not hold, said in words; nullopt when all do.
std::optional<std::string> broken_invariant(const RunContext& run);
// The same with the game as `game` says it stands: a state no event reaches
// (a screen the game never stores) is judged by handing it in.
std::optional<std::string> broken_invariant(const RunContext& run, const GameProbe& game);

// The blocks and charges numbered after `after` that are still live, one
// line each ("  #12 159 bytes vm_malloc"); empty when there are none.
std::string live_since(const host::Platform& platform, uint64_t after);

// Why the heap differs from the mark: its level, and the blocks made since
// that are still live. The word name and letter outline that the game keeps
// after their screen is left are no leak: they count on top of the level.
// Nullopt when the heap stands where it should.
std::optional<std::string> heap_off_mark(const RunContext& run);

}  // namespace vorbix::headless
