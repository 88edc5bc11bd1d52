// SPDX-License-Identifier: Apache-2.0
// Keys and pen on the find-the-word screen: the answer slots, the back
// button, and nothing at all while the feedback cloud is up.
#include "app/find_words.h"
#include "app/vorbix.h"

void vorbix_find_words_key_handler(int32_t event, int32_t keycode) {
  if (app_cntrl.input_enabled == 0) return;
  if (keycode == VM_KEY_RIGHT_SOFTKEY && event == VM_KEY_EVENT_PRESSED) {
    vorbix_back_button_draw_pressed();
    return;
  }
  if (keycode == VM_KEY_RIGHT_SOFTKEY && event == VM_KEY_EVENT_RELEASED) {
    vorbix_main_menu_screen();
    return;
  }
  main_menu_control_key_handler(app_cntrl.find_word_items, &app_cntrl.find_word_menu, event,
                                keycode, screen_layer, app_cntrl.layer_buffer,
                                mo_operator_control_callback);
}

void vorbix_find_words_pen_handler(int32_t event, int32_t x, int32_t y) {
  // The back button loses its pressed look even while the cloud is up.
  if (event == VM_PEN_EVENT_MOVED) {
    if (!vorbix_back_button_covers(x, y)) vorbix_back_button_draw();
    return;
  }
  if (app_cntrl.input_enabled == 0) return;
  if (vorbix_back_button_reaches(x, y)) {
    if (event == VM_PEN_EVENT_PRESSED) vorbix_back_button_draw_pressed();
    if (event == VM_PEN_EVENT_RELEASED) vorbix_main_menu_screen();
    return;
  }
  // A release counts only after a press that landed on a slot.
  if (event == VM_PEN_EVENT_RELEASED && pen_state.pen_down_on_item != 1) {
    pen_state.pen_down_on_item = 0;
    return;
  }
  const int32_t result = main_menu_control_pen_handler(
      app_cntrl.find_word_items, &app_cntrl.find_word_menu, x, y, event, screen_layer,
      app_cntrl.layer_buffer, mo_operator_control_callback);
  if (result < 0) return;
  if (event == VM_PEN_EVENT_PRESSED) pen_state.pen_down_on_item = 1;
  if (event == VM_PEN_EVENT_RELEASED) pen_state.pen_down_on_item = 0;
}
