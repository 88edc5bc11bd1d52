// SPDX-License-Identifier: Apache-2.0
// The package's resources and the start-up sequence that fetches them.
#ifndef VORBIX_APP_VORBIX_RESOURCES_H
#define VORBIX_APP_VORBIX_RESOURCES_H

#include <cstdint>

// Name tables: each name NUL-terminated in a fixed slot padded with zeros.
const int32_t IMAGE_NAME_SLOT = 60;
const int32_t WORD_NAME_SLOT = 100;
const int32_t MENU_NAME_SLOT = 50;
const int32_t MAIN_MENU_ITEM_COUNT = 4;

extern const char vorbix_letter_image_names[26][IMAGE_NAME_SLOT];  // "a.gif" ... "z.gif"
extern const char vorbix_word_image_names[26][IMAGE_NAME_SLOT];    // "a_word.gif" ...
extern const char vorbix_word_names[26][WORD_NAME_SLOT];           // "APPLE" ... "ZEBRA"

// The main menu's items, index 0 learn ABC, 1 find words, 2 colours, 3 exit.
extern const char vorbix_main_menu_simple_names[MAIN_MENU_ITEM_COUNT][MENU_NAME_SLOT];
extern const char vorbix_main_menu_high_names[MAIN_MENU_ITEM_COUNT][MENU_NAME_SLOT];
extern const int32_t vorbix_main_menu_x[MAIN_MENU_ITEM_COUNT];
extern const int32_t vorbix_main_menu_y[MAIN_MENU_ITEM_COUNT];

int32_t vorbix_load_loader_res(void);
void vorbix_show_loader(void);
int32_t vorbix_load_image_res(void);
int32_t vorbix_load_audio_res(void);
void vorbix_first_time_entry(void);

#endif  // VORBIX_APP_VORBIX_RESOURCES_H
