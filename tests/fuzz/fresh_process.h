// SPDX-License-Identifier: Apache-2.0
// Runs one fuzz input in a child process, as vorbix-run runs each scenario:
// the game keeps its state in globals, and only a fresh process starts them
// zero-filled, as the handset's loader does. The child's coverage counters
// are copied back before it ends, so the fuzzer still learns from every
// branch it took; a child that dies (a sanitizer's report, an abort, a
// signal) aborts this process, and libFuzzer keeps the input as a finding.
#pragma once

#include <functional>

namespace vorbix::fuzz {

void in_fresh_process(const std::function<void()>& body);

}  // namespace vorbix::fuzz
