// SPDX-License-Identifier: Apache-2.0
// The background tune: held in memory, offered to the platform as resource
// 55 and started again each time the platform reports on it.
#include "app/vorbix_sound.h"

#include "app/vorbix.h"
#include "controls/vorbix_log.h"

extern "C" uint8_t* vorbix_res_provider(int32_t res_id, int32_t* size) {
  // The tune is the only numbered resource; any other id has no bytes.
  if (res_id != TUNE_RES_ID || app_cntrl.tune_res == nullptr) {
    if (size != nullptr) *size = 0;
    return nullptr;
  }
  if (size != nullptr) *size = app_cntrl.tune_res_size;
  return app_cntrl.tune_res;
}

namespace {

// The platform is told to stop only what it was told to start: before the
// first start there is nothing to name.
bool tune_started;

}  // namespace

void vorbix_midi_play(void) {
  if (app_cntrl.tune_res == nullptr) return;
  // Every start ends the last one first, so two copies never play at once.
  vorbix_midi_stop();
  app_cntrl.tune_handle = vm_midi_play(TUNE_RES_ID, 1, vorbix_midi_play_callback);
  tune_started = true;
}

void vorbix_midi_stop(void) {
  // Whether the tune still plays is not tracked: the stop names the handle of
  // the last start, whatever that start returned.
  if (!tune_started) return;
  vm_midi_stop(app_cntrl.tune_handle);
}

extern "C" void vorbix_midi_play_callback(int32_t handle, int32_t event) {
  VORBIX_LOG(VORBIX_LOG_TRACE, "vorbix_midi_play_callback: start handle %d event %d",
             static_cast<int>(handle), static_cast<int>(event));
  if (app_cntrl.sound_on == 1) vorbix_midi_play();
  VORBIX_LOG(VORBIX_LOG_TRACE, "vorbix_midi_play_callback: end");
}
