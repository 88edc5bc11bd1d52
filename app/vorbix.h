// SPDX-License-Identifier: Apache-2.0
// The application's state: one global record and the shell's globals, read
// and written directly by every screen, handler and timer callback.
#ifndef VORBIX_APP_VORBIX_H
#define VORBIX_APP_VORBIX_H

#include <cstdint>

#include "controls/floating_images_control.h"
#include "controls/main_menu_control.h"
#include "platform/vm.h"

// What `app_cntrl.screen` holds. No other value is ever stored.
enum ScreenState {
  SCREEN_MAIN_MENU = 0,
  SCREEN_LEARN_ABC = 4,
  SCREEN_FIND_WORDS = 5,
  SCREEN_PLAY_WITH_COLORS = 6,
  SCREEN_WELCOME = 10,
};

const int32_t LETTER_COUNT = 26;
const int32_t PALETTE_SIZE = 6;
const int32_t MENU_SETTINGS_SIZE = 159;
const int32_t COMMON_FILE_PATH_SIZE = 50;

struct AppControl {
  uint8_t* layer_buffer;
  ImageResource array_of_alphabet_images[LETTER_COUNT];
  int32_t input_enabled;
  int32_t status_timer;
  int32_t screen;  // a ScreenState
  MainMenuItem main_menu_items[4];
  MainMenuState main_menu_state;
  uint8_t tune_res_id;
  int32_t tune_res_size;
  uint8_t* tune_res;
  int32_t tune_handle;
  MainMenuItem find_word_items[4];
  MainMenuState find_word_menu;
  ImageResource loader_img;
  ImageResource background_img;
  ImageResource back_img;
  ImageResource back_pressed_img;
  ImageResource arrow_left_img;
  ImageResource arrow_right_img;
  ImageResource sound_img[2];   // 0 "sound_off.jpg", 1 "sound_on.jpg"
  ImageResource status_img[2];  // 0 "wrong.gif", 1 "right.gif"
  uint8_t sound_on;
  ImageResource array_of_words_images[LETTER_COUNT];
  int32_t learn_abc_letter;
  int32_t current_letter;
  int32_t find_current_word;
  vm_graphic_point* letter_points;
  int32_t letter_point_count;
  int32_t palette[PALETTE_SIZE];
  uint8_t palette_hold;
  int32_t selected_colour;
  int32_t drag_x;
  int32_t drag_y;
  int32_t swatch_x;
  int32_t swatch_y;
  int32_t word_scroll_timer;
  int32_t word_scroll_x;
  int32_t word_scroll_y;
  int32_t word_name_length;
  char* word_name;
  uint8_t from_background;
};

struct PenState {
  uint8_t pen_down_on_item;
  int32_t last_pen_x;
  int32_t last_pen_y;
};

extern AppControl app_cntrl;
extern int32_t screen_layer;
extern void* work_block;
extern PenState pen_state;
extern int32_t ignore_next_menu_pen;
extern uint8_t menu_settings[MENU_SETTINGS_SIZE];
extern char common_file_path[COMMON_FILE_PATH_SIZE];
extern ImageResourceEx welcome_img;

// The platform's callbacks.
extern "C" {
void vorbix_handle_sysevt(int32_t message, int32_t param);
void vorbix_handle_keyevt(int32_t event, int32_t keycode);
void vorbix_handle_penevt(int32_t event, int32_t x, int32_t y);
}

void welcome_screen(void);
void welcome_screen_pen_handler(int32_t event, int32_t x, int32_t y);
void vorbix_redraw_current_screen(void);
void vorbix_exit_app(void);
// Makes the one screen layer visible: vm_graphic_flush_layer(&screen_layer, 1).
void vorbix_flush_screen(void);

// The back button shared by the three activities, at (185, 268).
// Puts `picture` ("back.jpg" or "back_s.jpg") there, without a flush.
void vorbix_back_button_put(const ImageResource* picture);
// Draw its normal or its pressed look and flush the screen layer.
void vorbix_back_button_draw(void);
void vorbix_back_button_draw_pressed(void);
// Whether (x, y) lies on the button's picture, edges included (185 ... 235,
// 268 ... 318): where a pen move keeps the pressed look, and on play with
// colours where every pen event counts.
bool vorbix_back_button_covers(int32_t x, int32_t y);
// Whether (x, y) is on the button for a pen press or release on learn the
// alphabet and find the word: the picture's box reaching further down.
bool vorbix_back_button_reaches(int32_t x, int32_t y);

#endif  // VORBIX_APP_VORBIX_H
