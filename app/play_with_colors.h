// SPDX-License-Identifier: Apache-2.0
// Play with colours: a big letter outline coloured from a six-colour palette.
#ifndef VORBIX_APP_PLAY_WITH_COLORS_H
#define VORBIX_APP_PLAY_WITH_COLORS_H

#include <cstdint>

// The screen as the main menu opens it: letter A, nothing chosen or held.
void vorbix_colors_enter(void);
void vorbix_colors_screen(void);
void vorbix_colors_reset_selection(void);
void vorbix_colors_build_letter(int32_t letter);
void vorbix_colors_redraw(void);
void vorbix_colors_frame_screen(void);
void vorbix_colors_fill_letter(void);
void vorbix_palette_draw(void);
void vorbix_palette_draw_fixed(void);
int32_t vorbix_palette_hit_test(int32_t x, int32_t y);

void vorbix_colors_key_handler(int32_t event, int32_t keycode);
void vorbix_colors_pen_handler(int32_t event, int32_t x, int32_t y);

#endif  // VORBIX_APP_PLAY_WITH_COLORS_H
