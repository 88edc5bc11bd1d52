#include "host/platform/midi.h"

#include "host/platform/platform.h"
#include "host/platform/smf.h"

namespace vorbix::host {

int32_t Midi::play(std::span<const uint8_t> smf, int32_t repeats, vm_midi_callback_t callback) {
  uint64_t duration_ms = 0;
  try {
    duration_ms = parse_smf(smf).duration_ms;
  } catch (const SmfError&) {
    return -1;
  }
  // A silent tune would finish, be restarted and finish again at one
  // instant, for ever.
  if (duration_ms == 0 || refusal_.fires()) return -1;
  end_tune();
  Tune tune{next_handle_++, callback, std::nullopt, {smf.begin(), smf.end()}};
  if (repeats >= 1) {
    // Saturates rather than wraps: a tune that long never ends in practice.
    const uint64_t room = UINT64_MAX - clock_.now_ms();
    const uint64_t total = duration_ms > room / static_cast<uint64_t>(repeats)
                               ? room
                               : duration_ms * static_cast<uint64_t>(repeats);
    tune.ends = Due{clock_.now_ms() + total, clock_.next_sequence()};
  }
  tune_ = std::move(tune);
  ++plays_;
  if (output_) output_->start(tune_->handle, tune_->bytes, repeats);
  return tune_->handle;
}

void Midi::stop(int32_t handle) {
  ++stops_;
  if (tune_ && tune_->handle == handle) end_tune();
}

void Midi::stop_all() {
  end_tune();
}

std::optional<Due> Midi::next_due() const {
  return tune_ ? tune_->ends : std::nullopt;
}

Midi::Finished Midi::finish() {
  Finished finished{tune_->handle, tune_->callback};
  end_tune();
  return finished;
}

void Midi::end_tune() {
  if (!tune_) return;
  if (output_) output_->stop(tune_->handle);
  tune_.reset();
}

}  // namespace vorbix::host
