// SPDX-License-Identifier: Apache-2.0
// One soak stream: a fresh game played with random events, the invariants
// checked after each one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vorbix::soak {

struct StreamResult {
  uint64_t events = 0;    // events sent, `start` and `restart` not counted
  uint64_t restarts = 0;  // times the game ended and was started again
  bool failed = false;    // an invariant broke (the stream is kept as a scenario)
};

struct StreamSettings {
  uint32_t seed = 0;
  uint64_t events = 0;
  std::filesystem::path package;
  std::filesystem::path drive;  // the system drive's folder, empty at first
  std::filesystem::path scenario;
  std::vector<std::string> replay;  // the command that replays `scenario`
};

// Plays `events` random events from `seed` on `package`; a game that ends
// is started again (`restart`) and played on until the count is reached.
// Every line is written to `scenario` before it runs, so even a crash
// leaves the stream that made it; a stream that passes removes the file,
// one that breaks an invariant ends it with `expect-invariants`, which
// fails where the stream failed when vorbix-run replays it.
StreamResult play_stream(const StreamSettings& stream);

}  // namespace vorbix::soak
