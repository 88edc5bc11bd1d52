// SPDX-License-Identifier: Apache-2.0
// The spine: the entry point, the system events, the one screen layer, the
// welcome screen, the redraw on return from the background, and the end.
#include "app/vorbix.h"

#include "app/find_words.h"
#include "app/learn_abc.h"
#include "app/play_with_colors.h"
#include "app/vorbix_sound.h"
#include "controls/vorbix_log.h"

AppControl app_cntrl;
int32_t screen_layer;
void* work_block;
PenState pen_state;
int32_t ignore_next_menu_pen;
uint8_t menu_settings[MENU_SETTINGS_SIZE];
char common_file_path[COMMON_FILE_PATH_SIZE];
ImageResourceEx welcome_img;

namespace {

const int32_t WORK_BLOCK_BYTES = 1000;
// The back button's picture box, edges included: 185 ... 235, 268 ... 318.
const int32_t BACK_BUTTON_X = 185;
const int32_t BACK_BUTTON_Y = 268;
const int32_t BACK_BUTTON_SIDE = 50;
// A press or release on learn the alphabet and find the word counts 25 pixels
// further down than the picture's box: to y 343 instead of 318.
const int32_t BACK_BUTTON_REACH_BELOW = 25;

void delete_layer() {
  if (screen_layer == -1) return;
  vm_graphic_delete_layer(screen_layer);
  screen_layer = -1;
  // Its pixels are gone: nothing may draw into them until the next show.
  app_cntrl.layer_buffer = nullptr;
}

// Makes the one full-screen layer; a second show without a hide between
// replaces the old layer rather than leaking it.
bool create_layer() {
  delete_layer();
  const int32_t width = vm_graphic_get_screen_width();
  const int32_t height = vm_graphic_get_screen_height();
  const int32_t layer = vm_graphic_create_layer(0, 0, width, height, -1);
  if (layer < 0) {
    VORBIX_LOG(VORBIX_LOG_TRACE, "vorbix_handle_sysevt: no layer (%d)", static_cast<int>(layer));
    app_cntrl.layer_buffer = nullptr;
    return false;
  }
  screen_layer = layer;
  app_cntrl.layer_buffer = vm_graphic_get_layer_buffer(screen_layer);
  vm_graphic_set_clip(0, 0, width, height);
  return true;
}

void show() {
  if (!create_layer()) return;
  // Once the welcome picture has been fetched the application has been shown
  // before: whatever screen it is on is drawn again. A hide alone does not
  // make a show a return: when the first show had no layer, the next one is
  // still the first, or the child would face a dead black screen.
  if (welcome_img.res != nullptr) {
    vorbix_redraw_current_screen();
    return;
  }
  welcome_img.res = nullptr;
  welcome_img.size = 0;
  welcome_img.res = vm_load_resource("quiblex.jpg", &welcome_img.size);
  if (welcome_img.res == nullptr) {
    // Without it no key could leave the blank screen.
    VORBIX_LOG(VORBIX_LOG_TRACE, "quiblex.jpg res null");
    vorbix_exit_app();
    return;
  }
  welcome_screen();
}

void hide() {
  app_cntrl.from_background = 1;
  vorbix_find_words_cancel_feedback();
  vorbix_word_timer_stop();
  delete_layer();
}

void start_tune_if_on() {
  if (app_cntrl.sound_on == 1) vorbix_midi_play();
}

}  // namespace

void vm_main(void) {
  screen_layer = -1;
  // No timer exists yet; 0 would name a real one.
  app_cntrl.status_timer = -1;
  app_cntrl.word_scroll_timer = -1;
  VORBIX_LOG(VORBIX_LOG_TRACE, "vm_main: start");
  work_block = vm_malloc(WORK_BLOCK_BYTES);
  if (work_block == nullptr) {
    VORBIX_LOG(VORBIX_LOG_TRACE, "error in main function");
    return;
  }
  vm_reg_sysevt_callback(vorbix_handle_sysevt);
  vm_reg_keyboard_callback(vorbix_handle_keyevt);
  vm_reg_pen_callback(vorbix_handle_penevt);
}

extern "C" void vorbix_handle_sysevt(int32_t message, int32_t) {
  switch (message) {
    case VM_SYSEVT_SHOWN:
      show();
      break;
    case VM_SYSEVT_QUIT:
      vorbix_exit_app();
      break;
    case VM_SYSEVT_HIDDEN:
      hide();
      break;
    default:
      break;
  }
}

void welcome_screen(void) {
  app_cntrl.screen = SCREEN_WELCOME;
  VORBIX_LOG(VORBIX_LOG_TRACE, "welcome_screen: start");
  mre_textcontrol_built_image(app_cntrl.layer_buffer, 0, 0, &welcome_img, 0, 0, 0, 0);
  vorbix_flush_screen();
  VORBIX_LOG(VORBIX_LOG_TRACE, "welcome_screen: drawn %dx%d",
             static_cast<int>(welcome_img.property.width),
             static_cast<int>(welcome_img.property.height));
  VORBIX_LOG(VORBIX_LOG_TRACE, "welcome_screen: end");
}

void vorbix_redraw_current_screen(void) {
  switch (app_cntrl.screen) {
    case SCREEN_MAIN_MENU:
      vorbix_main_menu_screen();
      break;
    case SCREEN_LEARN_ABC:
      start_tune_if_on();
      vorbix_learn_abc_screen();
      break;
    case SCREEN_FIND_WORDS:
      // A show without a hide before it may come during the feedback: the
      // fresh question takes input, so the old answer's timer must go first.
      vorbix_find_words_cancel_feedback();
      start_tune_if_on();
      vorbix_find_words_new_question();
      vorbix_find_words_screen();
      app_cntrl.input_enabled = 1;
      break;
    case SCREEN_PLAY_WITH_COLORS:
      start_tune_if_on();
      vorbix_colors_reset_selection();
      vorbix_colors_redraw();
      vorbix_flush_screen();
      break;
    case SCREEN_WELCOME:
      welcome_screen();
      break;
    default:
      break;
  }
}

void vorbix_exit_app(void) {
  delete_layer();
  vm_exit_app();
}

void vorbix_flush_screen(void) {
  vm_graphic_flush_layer(&screen_layer, 1);
}

namespace {

bool in_back_button_box(int32_t x, int32_t y, int32_t below) {
  return x >= BACK_BUTTON_X && x <= BACK_BUTTON_X + BACK_BUTTON_SIDE && y >= BACK_BUTTON_Y &&
         y <= BACK_BUTTON_Y + BACK_BUTTON_SIDE + below;
}

}  // namespace

void vorbix_back_button_put(const ImageResource* picture) {
  mre_blt_image(app_cntrl.layer_buffer, BACK_BUTTON_X, BACK_BUTTON_Y, picture, 0, 0, 0, 0);
}

void vorbix_back_button_draw(void) {
  vorbix_back_button_put(&app_cntrl.back_img);
  vorbix_flush_screen();
}

void vorbix_back_button_draw_pressed(void) {
  vorbix_back_button_put(&app_cntrl.back_pressed_img);
  vorbix_flush_screen();
}

bool vorbix_back_button_covers(int32_t x, int32_t y) {
  return in_back_button_box(x, y, 0);
}

bool vorbix_back_button_reaches(int32_t x, int32_t y) {
  return in_back_button_box(x, y, BACK_BUTTON_REACH_BELOW);
}
