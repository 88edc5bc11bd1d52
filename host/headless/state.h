// SPDX-License-Identifier: Apache-2.0
// The state `dump` prints and `expect` tests: the host's counters and the
// game's globals, by field name.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "host/headless/json.h"
#include "host/platform/platform.h"

namespace vorbix::headless {

using State = std::vector<std::pair<std::string, Json>>;

// Every field, in a fixed order.
State read_state(const host::Platform& platform);

// Whether `name` is a state field.
bool is_state_field(const std::string& name);

// `{"screen":10,...}` on one line.
std::string state_to_json(const State& state);

}  // namespace vorbix::headless
