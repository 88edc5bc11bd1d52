// Keys and pen on the find-the-word screen: the answer slots, the back
// button, and nothing at all while the feedback cloud is up.
#include "app/find_words.h"
#include "app/vorbix.h"

namespace {

bool inside(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return x >= left && x <= right && y >= top && y <= bottom;
}

}  // namespace

void vorbix_find_words_key_handler(int32_t event, int32_t keycode) {
  if (app_cntrl.input_enabled == 0) return;
  if (keycode == -7 && event == 2) {
    vorbix_back_button_draw_pressed();
    return;
  }
  if (keycode == -7 && event == 1) {
    vorbix_main_menu_screen();
    return;
  }
  main_menu_control_key_handler(app_cntrl.find_word_items, &app_cntrl.find_word_menu, event,
                                keycode, screen_layer, app_cntrl.layer_buffer,
                                mo_operator_control_callback);
}

void vorbix_find_words_pen_handler(int32_t event, int32_t x, int32_t y) {
  // The back button loses its pressed look even while the cloud is up.
  if (event == 3) {
    if (!inside(x, y, 185, 268, 235, 318)) vorbix_back_button_draw();
    return;
  }
  if (app_cntrl.input_enabled == 0) return;
  if (inside(x, y, 185, 268, 235, 343)) {
    if (event == 1) vorbix_back_button_draw_pressed();
    if (event == 2) vorbix_main_menu_screen();
    return;
  }
  // A release counts only after a press that landed on a slot.
  if (event == 2 && pen_state.pen_down_on_item != 1) {
    pen_state.pen_down_on_item = 0;
    return;
  }
  const int32_t result = main_menu_control_pen_handler(
      app_cntrl.find_word_items, &app_cntrl.find_word_menu, x, y, event, screen_layer,
      app_cntrl.layer_buffer, mo_operator_control_callback);
  if (result < 0) return;
  if (event == 1) pen_state.pen_down_on_item = 1;
  if (event == 2) pen_state.pen_down_on_item = 0;
}
