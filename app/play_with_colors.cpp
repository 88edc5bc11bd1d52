// Placeholder until this screen is built.
#include "app/play_with_colors.h"

void vorbix_colors_screen(void) {}
void vorbix_colors_reset_selection(void) {}
void vorbix_colors_build_letter(int32_t) {}
void vorbix_colors_redraw(void) {}
void vorbix_colors_frame_screen(void) {}
void vorbix_colors_fill_letter(void) {}
void vorbix_palette_draw(void) {}
void vorbix_palette_draw_fixed(void) {}
int32_t vorbix_palette_hit_test(int32_t, int32_t) { return 0; }
void vorbix_colors_key_handler(int32_t, int32_t) {}
void vorbix_colors_pen_handler(int32_t, int32_t, int32_t) {}
