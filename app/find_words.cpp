// SPDX-License-Identifier: Apache-2.0
// Find the word: a letter and four word pictures in a diamond; the child
// picks the picture whose word begins with the letter, and a Right or Wrong
// cloud shows for a second.
#include "app/find_words.h"

#include <cstdlib>
#include <cstring>

#include "app/vorbix.h"
#include "controls/vorbix_log.h"

int32_t letter_used[LETTER_COUNT];

namespace {

const int32_t SLOT_COUNT = 4;
const int32_t FRAME_COLOUR = 0xFFE0;  // yellow
const uint32_t FEEDBACK_MS = 1000;

// Where each slot's picture and frame are drawn, and where a touch counts.
struct SlotPlace {
  int32_t x, y, hit_x, hit_y;
};
const SlotPlace SLOT_PLACES[SLOT_COUNT] = {
    {85, 117, 90, 122},    // top
    {10, 182, 10, 182},    // left
    {85, 241, 90, 246},    // bottom
    {160, 182, 165, 187},  // right
};
const int32_t SLOT_HIT_SIZE = 75;

void draw_picture(int32_t x, int32_t y, const ImageResource* image) {
  mre_blt_image(app_cntrl.layer_buffer, x, y, image, 0, 0, 0, 0);
}

void put_word_in_slot(int32_t slot, int32_t word) {
  ImageResourceEx* picture = &app_cntrl.find_word_items[slot].simple_image;
  memset(picture, 0, sizeof *picture);
  picture->res = app_cntrl.array_of_words_images[word].res;
  picture->size = app_cntrl.array_of_words_images[word].size;
}

int32_t draw_letter(void) {
  return rand() % LETTER_COUNT;
}

// Ends the feedback: a right answer brings a new question, a wrong one the
// same question again; either way the cloud goes and input comes back.
void finish_feedback(void) {
  if (check_for_solution() == 1) vorbix_find_words_new_question();
  vorbix_find_words_screen();
  app_cntrl.input_enabled = 1;
}

}  // namespace

void vorbix_find_words_items_init(void) {
  MainMenuState* menu = &app_cntrl.find_word_menu;
  menu->focus = 0;
  menu->count = SLOT_COUNT;
  menu->focus_colour = FRAME_COLOUR;
  memset(&menu->background, 0, sizeof menu->background);
  menu->background.res = app_cntrl.background_img.res;
  menu->background.size = app_cntrl.background_img.size;
  for (int32_t i = 0; i < SLOT_COUNT; ++i) {
    MainMenuItem* item = &app_cntrl.find_word_items[i];
    item->x = SLOT_PLACES[i].x;
    item->y = SLOT_PLACES[i].y;
    item->hit_x = SLOT_PLACES[i].hit_x;
    item->hit_y = SLOT_PLACES[i].hit_y;
    item->ext_x = SLOT_HIT_SIZE;
    item->ext_y = SLOT_HIT_SIZE;
    item->enabled = 1;
  }
}

void vorbix_find_words_new_question(void) {
  int32_t letter = draw_letter();
  while (letter_used[letter] == 1) letter = draw_letter();
  app_cntrl.current_letter = letter;
  letter_used[letter] = 1;

  bool cycle_done = true;
  for (int32_t i = 0; i < LETTER_COUNT; ++i) cycle_done = cycle_done && letter_used[i] == 1;
  if (cycle_done) memset(letter_used, 0, sizeof letter_used);

  // Four different words; the one drawn for the answer slot is then replaced
  // by the letter's own word.
  bool taken[LETTER_COUNT] = {};
  taken[letter] = true;
  for (int32_t slot = 0; slot < SLOT_COUNT; ++slot) {
    int32_t word = draw_letter();
    while (taken[word]) word = draw_letter();
    taken[word] = true;
    put_word_in_slot(slot, word);
  }
  app_cntrl.find_current_word = rand() % SLOT_COUNT;
  put_word_in_slot(app_cntrl.find_current_word, letter);
}

void vorbix_find_words_screen(void) {
  app_cntrl.screen = SCREEN_FIND_WORDS;
  draw_picture(0, 0, &app_cntrl.background_img);
  draw_picture(95, 57, &app_cntrl.array_of_alphabet_images[app_cntrl.current_letter]);
  vorbix_back_button_put(&app_cntrl.back_img);
  main_menu_control_draw(app_cntrl.find_word_items, &app_cntrl.find_word_menu, screen_layer,
                         app_cntrl.layer_buffer);
  vorbix_flush_screen();
}

int32_t check_for_solution(void) {
  return app_cntrl.screen == SCREEN_FIND_WORDS &&
                 app_cntrl.find_word_menu.focus == app_cntrl.find_current_word
             ? 1
             : 0;
}

void mo_operator_control_callback(void) {
  vorbix_display_status();
  app_cntrl.input_enabled = 0;
  // Without a timer nothing would ever end the feedback: end it at once, so
  // the child goes on as after the second's pause.
  if (app_cntrl.status_timer < 0) {
    VORBIX_LOG(VORBIX_LOG_TRACE, "mo_operator_control_callback: no feedback timer");
    finish_feedback();
  }
}

void vorbix_display_status(void) {
  ImageResource* cloud = &app_cntrl.status_img[check_for_solution()];
  vm_graphic_img_info info = {0, 0};
  vm_graphic_get_img_property_ex(cloud->res, cloud->size, &info);
  draw_picture((240 - info.width) / 2, (vm_graphic_get_screen_height() - info.height) / 2, cloud);
  if (app_cntrl.status_timer < 0) {
    app_cntrl.status_timer = vm_create_timer(FEEDBACK_MS, vorbix_callback_for_status_timer);
  }
  vorbix_flush_screen();
}

extern "C" void vorbix_callback_for_status_timer(int32_t) {
  vorbix_find_words_cancel_feedback();
  if (app_cntrl.screen == SCREEN_FIND_WORDS) finish_feedback();
}

void vorbix_find_words_cancel_feedback(void) {
  // Timer ids start at 0: only a negative id means there is no timer.
  if (app_cntrl.status_timer >= 0) vm_delete_timer(app_cntrl.status_timer);
  app_cntrl.status_timer = -1;
}
