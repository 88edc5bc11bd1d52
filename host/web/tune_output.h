// SPDX-License-Identifier: Apache-2.0
// The game's tune made audible by the page's synth: the host keeps deciding
// when a tune ends (its clock); this hands each start and stop to the page.
#pragma once

#include "host/platform/platform.h"

namespace vorbix::web {

class TuneOutput final : public host::MidiOutput {
 public:
  void start(int32_t handle, std::span<const uint8_t> smf, int32_t repeats) override;
  void stop(int32_t handle) override;
};

}  // namespace vorbix::web
