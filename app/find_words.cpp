// Placeholder until this screen is built.
#include "app/find_words.h"

void vorbix_find_words_items_init(void) {}
void vorbix_find_words_new_question(void) {}
void vorbix_find_words_screen(void) {}
int32_t check_for_solution(void) { return 0; }
void mo_operator_control_callback(void) {}
void vorbix_display_status(void) {}
extern "C" void vorbix_callback_for_status_timer(int32_t) {}
void vorbix_find_words_key_handler(int32_t, int32_t) {}
void vorbix_find_words_pen_handler(int32_t, int32_t, int32_t) {}
int32_t letter_used[26];
