// SPDX-License-Identifier: Apache-2.0
// What a host may read of the game: one snapshot of its state, for the
// runner's `dump` and `expect`, the soak's invariants and random play, and
// the players' soft key labels. The only game header a host includes, so the
// game's records stay the game's to change.
#ifndef VORBIX_APP_VORBIX_PROBE_H
#define VORBIX_APP_VORBIX_PROBE_H

#include <cstdint>

// The screens, as `screen` holds them.
const int32_t PROBE_SCREEN_MAIN_MENU = 0;
const int32_t PROBE_SCREEN_LEARN_ABC = 4;
const int32_t PROBE_SCREEN_FIND_WORDS = 5;
const int32_t PROBE_SCREEN_PLAY_WITH_COLORS = 6;
const int32_t PROBE_SCREEN_WELCOME = 10;

const int32_t PROBE_LETTERS = 26;
const int32_t PROBE_PALETTE = 6;
const int32_t PROBE_FIND_SLOTS = 4;
// The word name's bytes kept, so a broken pointer's garbage stays out.
const int32_t PROBE_WORD_NAME = 64;
// The main menu's items, as `main_focus` numbers them: the three
// activities, then the exit item.
const int32_t PROBE_MENU_ITEMS = 4;
const int32_t PROBE_MENU_EXIT_ITEM = 3;

struct GameProbe {
  int32_t screen;  // a PROBE_SCREEN_*, or whatever a fault left there
  int32_t from_background;
  int32_t screen_layer;   // the layer's handle, negative for none
  uint8_t* layer_buffer;  // its pixels, where the runner's panel draws
  // The menu's background picture as the game loaded it (JPEG bytes), for
  // a panel drawn on it; null before the menu's first entry.
  const uint8_t* background;
  int32_t background_size;
  int32_t sound_on;
  int32_t settings0;  // the settings file's first byte as the game holds it
  int32_t ignore_next_menu_pen;
  int32_t main_focus;
  int32_t learn_abc_letter;
  int32_t word_scroll_timer;
  int32_t word_scroll_x;
  bool has_word_name;
  char word_name[PROBE_WORD_NAME + 1];  // zero-terminated
  int32_t current_letter;
  int32_t find_current_word;
  int32_t find_focus;
  int32_t find_slots[PROBE_FIND_SLOTS];  // the word picture each slot shows, -1 for none
  int32_t input_enabled;
  int32_t status_timer;
  int32_t letter_used[PROBE_LETTERS];
  int32_t palette[PROBE_PALETTE];
  int32_t selected_colour;
  int32_t palette_hold;
  int32_t letter_point_count;
  // The heap blocks the game keeps after leaving a screen, until its next
  // entry replaces them (the word name and the letter outline).
  const void* kept_blocks[2];
};

// The game as it stands now.
void vorbix_probe(GameProbe* probe);

#endif  // VORBIX_APP_VORBIX_PROBE_H
