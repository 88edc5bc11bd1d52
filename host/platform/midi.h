// SPDX-License-Identifier: Apache-2.0
// Tune playback in virtual time. One tune plays at a time: a new play ends
// the previous tune silently. When a tune has played its repeats, its
// finished callback falls due at that moment on the clock.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "host/platform/clock.h"
#include "host/platform/countdown.h"
#include "platform/vm.h"

namespace vorbix::host {

class MidiOutput;

class Midi {
 public:
  explicit Midi(Clock& clock) : clock_(clock) {}

  // A handle >= 0, or negative when the bytes are not a playable tune.
  // `repeats` < 1 plays until stopped.
  int32_t play(std::span<const uint8_t> smf, int32_t repeats, vm_midi_callback_t callback);
  // The nth play from now (1 = the next) is refused, as a handset whose
  // sound device is busy would; the tune playing goes on. 0 cancels.
  void refuse_nth(int nth) { refusal_.arm(nth); }
  // Counts every call; ends the tune when `handle` is the one playing.
  void stop(int32_t handle);
  // The application ended: the tune stops, no callback follows.
  void stop_all();

  struct Finished {
    int32_t handle;
    vm_midi_callback_t callback;
  };
  std::optional<Due> next_due() const;
  // Ends the tune that fell due, for its callback to be delivered.
  Finished finish();

  void set_output(MidiOutput* output) { output_ = output; }
  int plays() const { return plays_; }
  int stops() const { return stops_; }
  bool playing() const { return tune_.has_value(); }

 private:
  struct Tune {
    int32_t handle;
    vm_midi_callback_t callback;
    std::optional<Due> ends;  // none: plays until stopped
    std::vector<uint8_t> bytes;
  };
  void end_tune();

  Clock& clock_;
  MidiOutput* output_ = nullptr;
  std::optional<Tune> tune_;
  int32_t next_handle_ = 1;
  int plays_ = 0;
  int stops_ = 0;
  Countdown refusal_;
};

}  // namespace vorbix::host
