// SPDX-License-Identifier: Apache-2.0
// Any bytes either parse as a Standard MIDI File or are refused with an
// SmfError: never a crash, an over-read or a hang.
#include <cstdint>
#include <span>

#include "host/platform/smf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    vorbix::host::parse_smf(std::span<const uint8_t>(data, size));
  } catch (const vorbix::host::SmfError&) {
  }
  return 0;
}
