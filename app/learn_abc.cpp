// SPDX-License-Identifier: Apache-2.0
// Learn the alphabet: the letter, its word picture and the word that scrolls
// across the strip between them with its letters bobbing.
#include "app/learn_abc.h"

#include <cstring>

#include "app/vorbix.h"
#include "app/vorbix_resources.h"
#include "controls/vorbix_log.h"

int32_t word_wave_phase;

namespace {

const int32_t SCREEN_WIDTH = 240;
const int32_t LETTER_X = 95;
const int32_t LETTER_Y = 57;
const int32_t WORD_PICTURE_Y = 180;
const int32_t ARROW_LEFT_X = 0;
const int32_t ARROW_RIGHT_X = 211;
const int32_t ARROW_Y = 200;
const int32_t WORD_START_X = 10;
const int32_t WORD_BASE_Y = 130;
const int32_t STRIP_ABOVE_BASE = 10;
const int32_t STRIP_HEIGHT = 40;
const int32_t LETTER_GAP = 5;
const int32_t BOB_DEPTH = 5;
const int32_t SCROLL_STEP = 20;
const uint32_t SCROLL_PERIOD_MS = 1000;

void draw_picture(int32_t x, int32_t y, const ImageResource* image) {
  mre_blt_image(app_cntrl.layer_buffer, x, y, image, 0, 0, 0, 0);
}

// Forgets the word so that no scroll step draws it; the next redraw of the
// screen copies it again.
void forget_word(void) {
  if (app_cntrl.word_name != nullptr) vm_free(app_cntrl.word_name);
  app_cntrl.word_name = nullptr;
  app_cntrl.word_name_length = 0;
}

}  // namespace

void vorbix_learn_abc_screen(void) {
  app_cntrl.screen = SCREEN_LEARN_ABC;
  const int32_t letter = app_cntrl.learn_abc_letter;
  ImageResource* word_picture = &app_cntrl.array_of_words_images[letter];
  vm_graphic_img_info info = {0, 0};
  vm_graphic_get_img_property_ex(word_picture->res, word_picture->size, &info);

  draw_picture(0, 0, &app_cntrl.background_img);
  draw_picture(LETTER_X, LETTER_Y, &app_cntrl.array_of_alphabet_images[letter]);
  draw_picture((SCREEN_WIDTH - info.width) / 2, WORD_PICTURE_Y, word_picture);
  draw_picture(ARROW_LEFT_X, ARROW_Y, &app_cntrl.arrow_left_img);
  draw_picture(ARROW_RIGHT_X, ARROW_Y, &app_cntrl.arrow_right_img);
  vorbix_back_button_put(&app_cntrl.back_img);
  vorbix_learn_abc_start_word();
  vorbix_flush_screen();
}

void vorbix_learn_abc_start_word(void) {
  vorbix_learn_abc_set_word(app_cntrl.learn_abc_letter);
  app_cntrl.word_scroll_x = WORD_START_X;
  app_cntrl.word_scroll_y = WORD_BASE_Y;
  vorbix_word_timer_start();
}

void vorbix_learn_abc_set_word(int32_t letter) {
  forget_word();
  if (letter < 0 || letter >= LETTER_COUNT) return;
  const char* name = vorbix_word_names[letter];
  const int32_t length = static_cast<int32_t>(strlen(name));
  char* copy = static_cast<char*>(vm_malloc(length + 1));
  if (copy == nullptr) {
    VORBIX_LOG(VORBIX_LOG_TRACE, "vorbix_learn_abc_set_word: no memory for word %d",
               static_cast<int>(letter));
    return;
  }
  memset(copy, 0, length + 1);
  memcpy(copy, name, length);
  app_cntrl.word_name = copy;
  app_cntrl.word_name_length = length;
}

void vorbix_word_timer_start(void) {
  if (app_cntrl.word_scroll_timer >= 0) return;
  app_cntrl.word_scroll_timer = vm_create_timer(SCROLL_PERIOD_MS, vorbix_word_timer_callback);
}

void vorbix_word_timer_stop(void) {
  if (app_cntrl.word_scroll_timer < 0) return;
  vm_delete_timer(app_cntrl.word_scroll_timer);
  app_cntrl.word_scroll_timer = -1;
}

void vorbix_word_strip_clear(void) {
  const int32_t top = app_cntrl.word_scroll_y - STRIP_ABOVE_BASE;
  mre_blt_image(app_cntrl.layer_buffer, 0, top, &app_cntrl.background_img, 0, top, SCREEN_WIDTH,
                STRIP_HEIGHT);
}

extern "C" void vorbix_word_timer_callback(int32_t) {
  vorbix_word_strip_clear();
  vm_font_set_font_size(VM_FONT_MEDIUM);

  // The word is laid out from its last letter leftwards, ending a gap left of
  // the anchor; a letter that would cross the left edge ends this step.
  int32_t x = app_cntrl.word_scroll_x;
  int32_t leftmost_x = 0;
  int32_t leftmost_width = 0;
  bool drawn = false;
  for (int32_t index = app_cntrl.word_name_length - 1; index >= 0; --index) {
    const char one[2] = {app_cntrl.word_name[index], '\0'};
    uint16_t text[2] = {0, 0};
    vm_gb2312_to_ucs2(text, sizeof text, one);
    const int32_t width = vm_graphic_get_character_width(text[0]);
    if (x - width - LETTER_GAP < 0 || x <= 0) break;
    const bool on_base = (index - word_wave_phase) % 2 != 0;
    const int32_t y = on_base ? app_cntrl.word_scroll_y : app_cntrl.word_scroll_y + BOB_DEPTH;
    x = x - width - LETTER_GAP;
    vm_graphic_textout(app_cntrl.layer_buffer, x, y, text, 1, 0);
    leftmost_x = x;
    leftmost_width = vm_graphic_get_string_width(text);
    drawn = true;
  }
  vorbix_flush_screen();

  app_cntrl.word_scroll_x += SCROLL_STEP;
  word_wave_phase = word_wave_phase == 0 ? 1 : 0;
  // Once the first letter has reached the right edge the whole word is off
  // screen: start again from the left.
  if (drawn && leftmost_x >= SCREEN_WIDTH - leftmost_width) app_cntrl.word_scroll_x = WORD_START_X;
}
