// SPDX-License-Identifier: Apache-2.0
// The background tune, offered to the platform as resource 55.
#ifndef VORBIX_APP_VORBIX_SOUND_H
#define VORBIX_APP_VORBIX_SOUND_H

#include <cstdint>

const uint8_t TUNE_RES_ID = 55;

extern "C" {
uint8_t* vorbix_res_provider(int32_t res_id, int32_t* size);
void vorbix_midi_play_callback(int32_t handle, int32_t event);
}
// Starts the tune from its beginning, stopping the last start's tune first
// (except before the very first start).
void vorbix_midi_play(void);
// Stops the tune of the last start; nothing before the first start.
void vorbix_midi_stop(void);

#endif  // VORBIX_APP_VORBIX_SOUND_H
