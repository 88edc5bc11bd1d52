// SPDX-License-Identifier: Apache-2.0
// The main menu: four picture items, the sound button and where each item
// leads.
#include "app/find_words.h"
#include "app/learn_abc.h"
#include "app/play_with_colors.h"
#include "app/vorbix.h"
#include "app/vorbix_resources.h"
#include "app/vorbix_settings.h"
#include "app/vorbix_sound.h"
#include "controls/main_menu_control.h"
#include "controls/vorbix_log.h"

namespace {

// Ties the main menu's pictures, input and destinations together through the shared app_cntrl
// record. main_menu_items_init has to fill the items before the screen function can draw them or
// the handlers can pass them on. Key and pen handlers first pick out the sound button and the exit
// softkey, then hand other events to the generic menu control, which gets vorbix_main_menu_select
// as its callback. A sound change is split over two events: the press alters and stores the
// setting, the release redraws the button and starts or stops the tune.
const int32_t SOUND_BUTTON_X = 4;
const int32_t SOUND_BUTTON_Y = 268;
const int32_t SOUND_BUTTON_SIDE = 50;  // the box spans both edges: 4 ... 54
const int32_t EXIT_ITEM = 3;

// Both comparisons are inclusive, so x = 54 and y = 318 still hit while x = 55 misses.
bool in_sound_box(int32_t x, int32_t y) {
  return SOUND_BUTTON_X <= x && x <= SOUND_BUTTON_X + SOUND_BUTTON_SIDE && SOUND_BUTTON_Y <= y &&
         y <= SOUND_BUTTON_Y + SOUND_BUTTON_SIDE;
}

const ImageResource* sound_button_image() {
  return &app_cntrl.sound_img[app_cntrl.sound_on == 1 ? 1 : 0];
}

// Switched and stored on the press; the picture and the tune follow on the
// release.
void toggle_sound_setting() {
  // Any nonzero value turns into 0, so what gets stored is either 0 or 1.
  app_cntrl.sound_on = (app_cntrl.sound_on == 0) ? 1 : 0;
  // Copied into the settings array first, because that array is what the next call is given to
  // store.
  menu_settings[0] = app_cntrl.sound_on;
  add_entry_to_menu_settings_file(0, menu_settings);
}

// The release: the button shows the setting and the tune follows it.
void show_sound_setting() {
  // The trailing zeros ask for the picture's own width and height from its top left corner.
  mre_blt_image(app_cntrl.layer_buffer, SOUND_BUTTON_X, SOUND_BUTTON_Y, sound_button_image(), 0, 0,
                0, 0);
  vorbix_flush_screen();
  if (app_cntrl.sound_on == 1) {
    vorbix_midi_play();
  } else {
    vorbix_midi_stop();
  }
}

void show_exit_pressed() {
  MainMenuItem* exit_item = &app_cntrl.main_menu_items[EXIT_ITEM];
  mre_textcontrol_built_image(app_cntrl.layer_buffer, exit_item->x, exit_item->y,
                              &exit_item->high_image, 0, 0, 0, 0);
  vorbix_flush_screen();
}

// Fetches the bytes and their length into the record; -5 when the platform returns null. The
// record's frame property is not touched here.
int32_t load_picture(ImageResourceEx* image, const char* name) {
  image->res = nullptr;
  image->res = vm_load_resource(name, &image->size);
  return image->res != nullptr ? 0 : -5;
}

}  // namespace

// Stops at the first picture that fails to load and returns -5; 0 means that every item has both
// pictures and its geometry.
int32_t main_menu_items_init(void) {
  MainMenuState* state = &app_cntrl.main_menu_state;
  state->count = MAIN_MENU_ITEM_COUNT;
  // -1 selects highlighted-picture mode, which is why each item needs a high_image as well.
  state->focus_colour = -1;
  state->focus = 0;
  for (int32_t i = 0; i < MAIN_MENU_ITEM_COUNT; ++i) {
    MainMenuItem* item = &app_cntrl.main_menu_items[i];
    if (load_picture(&item->simple_image, vorbix_main_menu_simple_names[i]) != 0) {
      VORBIX_LOG(VORBIX_LOG_TRACE, "main_menu_items_init: menu item simple image : %d",
                 static_cast<int>(i));
      return -5;
    }
    if (load_picture(&item->high_image, vorbix_main_menu_high_names[i]) != 0) {
      VORBIX_LOG(VORBIX_LOG_TRACE, "main_menu_items_init: menu item high image : %d",
                 static_cast<int>(i));
      return -5;
    }
    // Starts at zero, so the extent has a defined value even if the query fills nothing in.
    vm_graphic_img_info size = {0, 0};
    vm_graphic_get_img_property_ex(item->high_image.res, item->high_image.size, &size);
    item->x = vorbix_main_menu_x[i];
    item->y = vorbix_main_menu_y[i];
    item->hit_x = item->x;
    item->hit_y = item->y;
    // The extent comes from the highlighted picture, not the simple one.
    item->ext_x = size.width;
    item->ext_y = size.height;
    item->enabled = 1;
  }
  return 0;
}

// Draws back to front: the background covers the old contents, then come the sound button and the
// items, and one flush shows the result. The focus is left alone, so a return to the menu keeps
// the item last focused.
void vorbix_main_menu_screen(void) {
  app_cntrl.screen = SCREEN_MAIN_MENU;
  VORBIX_LOG(VORBIX_LOG_TRACE, "vorbix_main_menu_screen: focus %d",
             static_cast<int>(app_cntrl.main_menu_state.focus));
  // Fetched in statements of their own: the order of a call's arguments is
  // the compiler's choice, and the trace must be the same on every one.
  const int32_t width = vm_graphic_get_screen_width();
  const int32_t height = vm_graphic_get_screen_height();
  vm_graphic_set_clip(0, 0, width, height);
  mre_blt_image(app_cntrl.layer_buffer, 0, 0, &app_cntrl.background_img, 0, 0, 0, 0);
  mre_blt_image(app_cntrl.layer_buffer, SOUND_BUTTON_X, SOUND_BUTTON_Y, sound_button_image(), 0, 0,
                0, 0);
  main_menu_control_draw(app_cntrl.main_menu_items, &app_cntrl.main_menu_state, screen_layer,
                         app_cntrl.layer_buffer);
  vorbix_flush_screen();
  if (app_cntrl.sound_on == 1) vorbix_midi_play();
}

// The focus index decides the destination, so these cases must stay in the same order as the item
// name and position tables.
void vorbix_main_menu_select(void) {
  switch (app_cntrl.main_menu_state.focus) {
    case 0:
      vorbix_learn_abc_screen();
      break;
    case 1:
      // The question is chosen before its screen is opened.
      vorbix_find_words_new_question();
      vorbix_find_words_screen();
      break;
    case 2:
      vorbix_colors_enter();
      break;
    case EXIT_ITEM:
      vorbix_exit_app();
      break;
    default:
      break;
  }
}

void vorbix_main_menu_key_handler(int32_t event, int32_t keycode) {
  if (keycode == VM_KEY_LEFT_SOFTKEY && event == VM_KEY_EVENT_RELEASED) {
    show_sound_setting();
    return;
  }
  // Leaving happens on the release; the press below only draws the highlighted exit picture.
  if (keycode == VM_KEY_RIGHT_SOFTKEY && event == VM_KEY_EVENT_RELEASED) {
    vorbix_exit_app();
    return;
  }
  if (keycode == VM_KEY_RIGHT_SOFTKEY && event == VM_KEY_EVENT_PRESSED) {
    // Like the activities' back buttons, the key shows what it will do.
    show_exit_pressed();
    return;
  }
  // No return here: the press also goes on to the generic handler.
  if (keycode == VM_KEY_LEFT_SOFTKEY && event == VM_KEY_EVENT_PRESSED) toggle_sound_setting();
  main_menu_control_key_handler(app_cntrl.main_menu_items, &app_cntrl.main_menu_state, event,
                                keycode, screen_layer, app_cntrl.layer_buffer,
                                vorbix_main_menu_select);
}

void vorbix_main_menu_pen_handler(int32_t event, int32_t x, int32_t y) {
  // A release in the box does not switch anything; it shows and applies whatever sound_on holds by
  // then.
  if (in_sound_box(x, y) && event == VM_PEN_EVENT_RELEASED) {
    show_sound_setting();
    return;
  }
  if (in_sound_box(x, y) && event == VM_PEN_EVENT_PRESSED) toggle_sound_setting();
  main_menu_control_pen_handler(app_cntrl.main_menu_items, &app_cntrl.main_menu_state, x, y, event,
                                screen_layer, app_cntrl.layer_buffer, vorbix_main_menu_select);
}
