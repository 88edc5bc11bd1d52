// SPDX-License-Identifier: Apache-2.0
// The one place that copies the game's globals out for the hosts.
#include "app/vorbix_probe.h"

#include "app/find_words.h"
#include "app/vorbix.h"

// Copies the game's globals field by field into a flat record that the caller owns, so a host
// never touches the game's own records. The assertions tie the probe's separately declared
// constants to the game's, so a changed screen number or array size stops the build instead of
// skewing a snapshot. The copy changes nothing in the game. Pictures, pixels and kept blocks are
// passed on as bare pointers, while the word name's characters are copied.
static_assert(PROBE_SCREEN_MAIN_MENU == SCREEN_MAIN_MENU &&
                  PROBE_SCREEN_LEARN_ABC == SCREEN_LEARN_ABC &&
                  PROBE_SCREEN_FIND_WORDS == SCREEN_FIND_WORDS &&
                  PROBE_SCREEN_PLAY_WITH_COLORS == SCREEN_PLAY_WITH_COLORS &&
                  PROBE_SCREEN_WELCOME == SCREEN_WELCOME,
              "the probe's screens are the game's");
// The copy loops use one bound for both sides, so unequal sizes would run past the end of the
// shorter array.
static_assert(PROBE_LETTERS == LETTER_COUNT && PROBE_PALETTE == PALETTE_SIZE, "the game's sizes");
static_assert(sizeof app_cntrl.find_word_items / sizeof app_cntrl.find_word_items[0] ==
                  PROBE_FIND_SLOTS,
              "one slot a find-the-word item");
static_assert(sizeof app_cntrl.main_menu_items / sizeof app_cntrl.main_menu_items[0] ==
                  PROBE_MENU_ITEMS,
              "the main menu's items");

namespace {

// Which word picture the slot's item shows; -1 for none.
int32_t shown_word(const MainMenuItem& item) {
  // An empty item has to be answered first: a word picture that is not loaded is null too, and
  // would match as a shown word.
  if (item.simple_image.res == nullptr) return -1;
  for (int32_t k = 0; k < LETTER_COUNT; ++k) {
    // The match is by address, not by content: an item counts as showing word k only when it
    // points at the very bytes held in the table.
    if (app_cntrl.array_of_words_images[k].res == item.simple_image.res) return k;
  }
  return -1;
}

}  // namespace

void vorbix_probe(GameProbe* probe) {
  probe->screen = app_cntrl.screen;
  probe->from_background = app_cntrl.from_background;
  probe->screen_layer = screen_layer;
  probe->layer_buffer = app_cntrl.layer_buffer;
  probe->background = app_cntrl.background_img.res;
  probe->background_size = app_cntrl.background_img.size;
  probe->sound_on = app_cntrl.sound_on;
  probe->settings0 = menu_settings[0];
  probe->ignore_next_menu_pen = ignore_next_menu_pen;
  probe->main_focus = app_cntrl.main_menu_state.focus;
  probe->learn_abc_letter = app_cntrl.learn_abc_letter;
  probe->word_scroll_timer = app_cntrl.word_scroll_timer;
  probe->word_scroll_x = app_cntrl.word_scroll_x;
  probe->has_word_name = app_cntrl.word_name != nullptr;
  int32_t length = 0;
  // At most 64 characters are taken, so the terminator lands at index 64 at the latest, the last
  // of the array's 65 bytes. With no word name the loop never runs and the result is an empty
  // string.
  while (probe->has_word_name && length < PROBE_WORD_NAME && app_cntrl.word_name[length] != 0) {
    probe->word_name[length] = app_cntrl.word_name[length];
    ++length;
  }
  probe->word_name[length] = 0;
  probe->current_letter = app_cntrl.current_letter;
  probe->find_current_word = app_cntrl.find_current_word;
  probe->find_focus = app_cntrl.find_word_menu.focus;
  for (int32_t i = 0; i < PROBE_FIND_SLOTS; ++i) {
    probe->find_slots[i] = shown_word(app_cntrl.find_word_items[i]);
  }
  probe->input_enabled = app_cntrl.input_enabled;
  probe->status_timer = app_cntrl.status_timer;
  for (int32_t i = 0; i < LETTER_COUNT; ++i) probe->letter_used[i] = letter_used[i];
  for (int32_t i = 0; i < PALETTE_SIZE; ++i) probe->palette[i] = app_cntrl.palette[i];
  probe->selected_colour = app_cntrl.selected_colour;
  probe->palette_hold = app_cntrl.palette_hold;
  probe->letter_point_count = app_cntrl.letter_point_count;
  probe->kept_blocks[0] = app_cntrl.word_name;
  probe->kept_blocks[1] = app_cntrl.letter_points;
}
