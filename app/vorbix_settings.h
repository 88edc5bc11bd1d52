// SPDX-License-Identifier: Apache-2.0
// The settings file: one 159-byte record on the system drive.
#ifndef VORBIX_APP_VORBIX_SETTINGS_H
#define VORBIX_APP_VORBIX_SETTINGS_H

#include <cstdint>

int32_t check_for_common_file_in_ram(void);
int32_t load_menu_settings_in_ram(void);
int32_t add_entry_to_menu_settings_file(uint32_t index, uint8_t* record);

#endif  // VORBIX_APP_VORBIX_SETTINGS_H
