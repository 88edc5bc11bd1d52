// SPDX-License-Identifier: Apache-2.0
// Find the word: a letter and four word pictures; choose the right one.
#ifndef VORBIX_APP_FIND_WORDS_H
#define VORBIX_APP_FIND_WORDS_H

#include <cstdint>

extern int32_t letter_used[26];

void vorbix_find_words_items_init(void);
void vorbix_find_words_new_question(void);
void vorbix_find_words_screen(void);
int32_t check_for_solution(void);
void mo_operator_control_callback(void);
void vorbix_display_status(void);
extern "C" void vorbix_callback_for_status_timer(int32_t timer_id);
// Drops the pending feedback, if any: its timer is deleted and will not fire.
void vorbix_find_words_cancel_feedback(void);

void vorbix_find_words_key_handler(int32_t event, int32_t keycode);
void vorbix_find_words_pen_handler(int32_t event, int32_t x, int32_t y);

#endif  // VORBIX_APP_FIND_WORDS_H
