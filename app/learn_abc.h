// SPDX-License-Identifier: Apache-2.0
// Learn the alphabet: one letter, its word picture and the scrolling word.
#ifndef VORBIX_APP_LEARN_ABC_H
#define VORBIX_APP_LEARN_ABC_H

#include <cstdint>

extern int32_t word_wave_phase;

void vorbix_learn_abc_screen(void);
void vorbix_learn_abc_start_word(void);
void vorbix_learn_abc_set_word(int32_t letter);
void vorbix_word_timer_start(void);
void vorbix_word_timer_stop(void);
extern "C" void vorbix_word_timer_callback(int32_t timer_id);
void vorbix_word_strip_clear(void);

void vorbix_learn_abc_key_handler(int32_t event, int32_t keycode);
void vorbix_learn_abc_pen_handler(int32_t event, int32_t x, int32_t y);

#endif  // VORBIX_APP_LEARN_ABC_H
