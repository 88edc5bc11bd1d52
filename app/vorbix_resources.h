// The package's resources and the start-up sequence that fetches them.
#ifndef VORBIX_APP_VORBIX_RESOURCES_H
#define VORBIX_APP_VORBIX_RESOURCES_H

#include <cstdint>

const int32_t WORD_NAME_SLOT = 100;
extern const char vorbix_word_names[26][WORD_NAME_SLOT];

int32_t vorbix_load_loader_res(void);
void vorbix_show_loader(void);
int32_t vorbix_load_image_res(void);
int32_t vorbix_load_audio_res(void);
void vorbix_first_time_entry(void);

#endif  // VORBIX_APP_VORBIX_RESOURCES_H
