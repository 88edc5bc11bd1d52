// Placeholder until this screen is built.
#include "app/learn_abc.h"

void vorbix_learn_abc_screen(void) {}
void vorbix_learn_abc_start_word(void) {}
void vorbix_learn_abc_set_word(int32_t) {}
void vorbix_word_timer_start(void) {}
void vorbix_word_timer_stop(void) {}
extern "C" void vorbix_word_timer_callback(int32_t) {}
void vorbix_word_strip_clear(void) {}
void vorbix_learn_abc_key_handler(int32_t, int32_t) {}
void vorbix_learn_abc_pen_handler(int32_t, int32_t, int32_t) {}
int32_t word_wave_phase;
