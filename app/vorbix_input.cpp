// SPDX-License-Identifier: Apache-2.0
// Key and pen dispatch: each event goes to the handling of the current
// screen, which does all its drawing before the callback returns.
#include "app/find_words.h"
#include "app/learn_abc.h"
#include "app/play_with_colors.h"
#include "app/vorbix.h"
#include "app/vorbix_resources.h"
#include "controls/main_menu_control.h"

namespace {

// The start button of the welcome picture, both edges included.
const int32_t START_LEFT = 84;
const int32_t START_RIGHT = 156;
const int32_t START_TOP = 230;
const int32_t START_BOTTOM = 267;

bool starts_game(int32_t keycode) {
  switch (keycode) {
    case VM_KEY_LEFT_SOFTKEY:
    case VM_KEY_OK:
    case '5':
    case 'F':
    case 'G':
      return true;
    default:
      return false;
  }
}

}  // namespace

extern "C" void vorbix_handle_keyevt(int32_t event, int32_t keycode) {
  // Hidden, there is no layer to draw the answer into.
  if (screen_layer == -1) return;
  switch (app_cntrl.screen) {
    case SCREEN_WELCOME:
      if (event == VM_KEY_EVENT_RELEASED && starts_game(keycode)) vorbix_first_time_entry();
      break;
    case SCREEN_MAIN_MENU:
      vorbix_main_menu_key_handler(event, keycode);
      break;
    case SCREEN_LEARN_ABC:
      vorbix_learn_abc_key_handler(event, keycode);
      break;
    case SCREEN_FIND_WORDS:
      vorbix_find_words_key_handler(event, keycode);
      break;
    case SCREEN_PLAY_WITH_COLORS:
      vorbix_colors_key_handler(event, keycode);
      break;
    default:
      break;
  }
}

void welcome_screen_pen_handler(int32_t event, int32_t x, int32_t y) {
  if (event != VM_PEN_EVENT_RELEASED) return;
  if (x < START_LEFT || x > START_RIGHT || y < START_TOP || y > START_BOTTOM) return;
  vorbix_first_time_entry();
  // The release that started the game must not also reach the menu. Armed
  // even when the start-up stopped early on the welcome screen: then it
  // swallows the first pen event on the menu, whenever that comes.
  ignore_next_menu_pen = 1;
}

extern "C" void vorbix_handle_penevt(int32_t event, int32_t x, int32_t y) {
  if (screen_layer == -1) return;
  if (app_cntrl.screen == SCREEN_WELCOME) welcome_screen_pen_handler(event, x, y);
  // The welcome handling may have changed the screen.
  switch (app_cntrl.screen) {
    case SCREEN_MAIN_MENU:
      if (ignore_next_menu_pen == 1) {
        ignore_next_menu_pen = 0;
        return;
      }
      vorbix_main_menu_pen_handler(event, x, y);
      break;
    case SCREEN_LEARN_ABC:
      vorbix_learn_abc_pen_handler(event, x, y);
      break;
    case SCREEN_FIND_WORDS:
      vorbix_find_words_pen_handler(event, x, y);
      break;
    case SCREEN_PLAY_WITH_COLORS:
      vorbix_colors_pen_handler(event, x, y);
      break;
    default:
      break;
  }
}
