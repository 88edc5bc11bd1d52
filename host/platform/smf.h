// SPDX-License-Identifier: Apache-2.0
// Standard MIDI Files (formats 0 and 1): enough of a parser to know whether
// the bytes are a playable tune and how long it plays.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>

namespace vorbix::host {

// Why the bytes are not a playable Standard MIDI File.
class SmfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SmfInfo {
  int format = 0;
  int tracks = 0;
  uint64_t length_ticks = 0;  // the longest track, up to its last event
  uint64_t duration_ms = 0;   // through the tempo map, rounded to the nearest ms
};

// Walks every event of every track; throws SmfError on the first fault.
SmfInfo parse_smf(std::span<const uint8_t> bytes);

}  // namespace vorbix::host
