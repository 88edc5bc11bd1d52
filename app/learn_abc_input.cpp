// SPDX-License-Identifier: Apache-2.0
// Keys and pen on the learn-the-alphabet screen: stepping through the
// letters and the back button.
#include "app/learn_abc.h"
#include "app/vorbix.h"

namespace {

bool inside(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return x >= left && x <= right && y >= top && y <= bottom;
}

void show_letter(int32_t step) {
  app_cntrl.learn_abc_letter = (app_cntrl.learn_abc_letter + step + LETTER_COUNT) % LETTER_COUNT;
  vorbix_word_timer_stop();
  vorbix_learn_abc_screen();
}

}  // namespace

void vorbix_learn_abc_key_handler(int32_t event, int32_t keycode) {
  if (keycode == VM_KEY_RIGHT_SOFTKEY) {
    if (event == VM_KEY_EVENT_PRESSED) {
      vorbix_back_button_draw_pressed();
    } else if (event == VM_KEY_EVENT_RELEASED) {
      // Leaving with the key starts the next visit from A again.
      app_cntrl.learn_abc_letter = 0;
      vorbix_word_timer_stop();
      vorbix_main_menu_screen();
    }
    return;
  }
  if (event != VM_KEY_EVENT_RELEASED) return;
  if (keycode == VM_KEY_RIGHT) show_letter(1);
  if (keycode == VM_KEY_LEFT) show_letter(-1);
}

void vorbix_learn_abc_pen_handler(int32_t event, int32_t x, int32_t y) {
  if (event == VM_PEN_EVENT_MOVED) {
    if (!vorbix_back_button_covers(x, y)) vorbix_back_button_draw();
    return;
  }
  if (vorbix_back_button_reaches(x, y)) {
    if (event == VM_PEN_EVENT_PRESSED) {
      vorbix_back_button_draw_pressed();
    } else if (event == VM_PEN_EVENT_RELEASED) {
      // Leaving with the pen keeps the letter for the next visit.
      vorbix_word_timer_stop();
      vorbix_main_menu_screen();
    }
    return;
  }
  if (event != VM_PEN_EVENT_RELEASED) return;
  if (inside(x, y, 0, 200, 29, 239)) {
    show_letter(-1);
  } else if (inside(x, y, 211, 200, 240, 239)) {
    show_letter(1);
  }
}
