// SPDX-License-Identifier: Apache-2.0
// The names the package's resources are fetched by, and the words the
// pictures show. Index i of every letter table is letter i (0 = A).
#include "app/vorbix_resources.h"

const char vorbix_letter_image_names[26][IMAGE_NAME_SLOT] = {
    "a.gif", "b.gif", "c.gif", "d.gif", "e.gif", "f.gif", "g.gif", "h.gif", "i.gif",
    "j.gif", "k.gif", "l.gif", "m.gif", "n.gif", "o.gif", "p.gif", "q.gif", "r.gif",
    "s.gif", "t.gif", "u.gif", "v.gif", "w.gif", "x.gif", "y.gif", "z.gif",
};

const char vorbix_word_image_names[26][IMAGE_NAME_SLOT] = {
    "a_word.gif", "b_word.gif", "c_word.gif", "d_word.gif", "e_word.gif", "f_word.gif",
    "g_word.gif", "h_word.gif", "i_word.gif", "j_word.gif", "k_word.gif", "l_word.gif",
    "m_word.gif", "n_word.gif", "o_word.gif", "p_word.gif", "q_word.gif", "r_word.gif",
    "s_word.gif", "t_word.gif", "u_word.gif", "v_word.gif", "w_word.gif", "x_word.gif",
    "y_word.gif", "z_word.gif",
};

// clang-format off
const char vorbix_word_names[26][WORD_NAME_SLOT] = {
    "APPLE",      // A
    "BALL",       // B
    "CAT",        // C
    "DOG",        // D
    "ELEPHANT",   // E
    "FISH",       // F
    "GRAPES",     // G
    "HAT",        // H
    "ICE CREAM",  // I
    "JUG",        // J
    "KITE",       // K
    "LION",       // L
    "MANGO",      // M
    "NEST",       // N
    "ORANGE",     // O
    "PARROT",     // P
    "QUEEN",      // Q
    "RABBIT",     // R
    "SUN",        // S
    "TRAIN",      // T
    "UMBRELLA",   // U
    "VAN",        // V
    "WATCH",      // W
    "XMAS",       // X
    "YAK",        // Y
    "ZEBRA",      // Z
};
// clang-format on

// Item i: learn the alphabet, find the word, play with colours, exit.
const char vorbix_main_menu_simple_names[MAIN_MENU_ITEM_COUNT][MENU_NAME_SLOT] = {
    "learn_abc.jpg",
    "find_words.jpg",
    "play_with_colors.jpg",
    "exit.jpg",
};
const char vorbix_main_menu_high_names[MAIN_MENU_ITEM_COUNT][MENU_NAME_SLOT] = {
    "learn_abc_s.jpg",
    "find_words_s.jpg",
    "play_with_colors_s.jpg",
    "exit_s.jpg",
};
// Where each item's pictures are drawn (top-left corner).
const int32_t vorbix_main_menu_x[MAIN_MENU_ITEM_COUNT] = {3, 123, 42, 185};
const int32_t vorbix_main_menu_y[MAIN_MENU_ITEM_COUNT] = {72, 72, 173, 268};
