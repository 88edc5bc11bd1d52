// SPDX-License-Identifier: Apache-2.0
// A picture menu: items shown as pictures, one of them focused, moved by
// keys and pen. The caller owns the items and the state.
#ifndef VORBIX_CONTROLS_MAIN_MENU_CONTROL_H
#define VORBIX_CONTROLS_MAIN_MENU_CONTROL_H

#include <cstdint>

#include "controls/floating_images_control.h"

struct MainMenuItem {
  ImageResourceEx simple_image;
  ImageResourceEx high_image;  // highlighted-picture mode only
  int32_t x;
  int32_t y;
  int32_t hit_x;
  int32_t hit_y;
  uint8_t enabled;
  int32_t ext_x;
  int32_t ext_y;
};

struct MainMenuState {
  int32_t focus;
  int32_t count;
  int32_t focus_colour;        // -1: highlighted pictures; else RGB565 frame colour
  ImageResourceEx background;  // frame mode: erases the frame
};

typedef void (*main_menu_select_callback)(void);

int32_t main_menu_control_draw(MainMenuItem* items, MainMenuState* state, int32_t layer,
                               uint8_t* buffer);
int32_t main_menu_control_draw_focus(MainMenuItem* items, MainMenuState* state, int32_t layer,
                                     uint8_t* buffer);
int32_t main_menu_control_clear_focus(MainMenuItem* items, MainMenuState* state, int32_t layer,
                                      uint8_t* buffer);
int32_t main_menu_control_key_handler(MainMenuItem* items, MainMenuState* state, int32_t event,
                                      int32_t keycode, int32_t layer, uint8_t* buffer,
                                      main_menu_select_callback on_select);
int32_t main_menu_control_hit_test(MainMenuItem* items, MainMenuState* state, int32_t x, int32_t y,
                                   int32_t event);
int32_t main_menu_control_pen_handler(MainMenuItem* items, MainMenuState* state, int32_t x,
                                      int32_t y, int32_t event, int32_t layer, uint8_t* buffer,
                                      main_menu_select_callback on_select);

// The main menu screen.
int32_t main_menu_items_init(void);
void vorbix_main_menu_screen(void);
void vorbix_main_menu_select(void);
void vorbix_main_menu_key_handler(int32_t event, int32_t keycode);
void vorbix_main_menu_pen_handler(int32_t event, int32_t x, int32_t y);

#endif  // VORBIX_CONTROLS_MAIN_MENU_CONTROL_H
