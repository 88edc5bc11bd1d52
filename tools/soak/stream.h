// One soak stream: a fresh game played with random events, the invariants
// checked after each one.
#pragma once

#include <cstdint>
#include <filesystem>

namespace vorbix::soak {

struct StreamResult {
  uint64_t events = 0;  // events sent, `start` not counted
  bool exited = false;  // the game ended before the stream did
  bool failed = false;  // an invariant broke (the stream is kept as a scenario)
};

// Plays `events` random events from `seed` on the package `package`. Every
// line is written to `scenario` before it runs, so even a crash leaves the
// stream that made it; a stream that passes removes the file, one that
// breaks an invariant ends it with `expect-invariants`, which fails where
// the stream failed when vorbix-run replays it.
StreamResult play_stream(uint32_t seed, uint64_t events, const std::filesystem::path& package,
                         const std::filesystem::path& scenario);

}  // namespace vorbix::soak
