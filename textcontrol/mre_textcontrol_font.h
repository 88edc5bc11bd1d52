// SPDX-License-Identifier: Apache-2.0
// The text panel's two bitmap fonts: a strip image with every glyph side by
// side, and a width table naming the strip's characters and their widths.
#ifndef VORBIX_TEXTCONTROL_MRE_TEXTCONTROL_FONT_H
#define VORBIX_TEXTCONTROL_MRE_TEXTCONTROL_FONT_H

#include <cstdint>

const int32_t FONT_COUNT = 2;
const int32_t FONT_NAME_SIZE = 32;
// Per-font glyph storage: at most 127 characters (NUL-terminated) and 128 widths.
const int32_t FONT_GLYPH_SLOTS = 128;

// The box drawn and measured for a character the font lacks.
const int32_t MISSING_GLYPH = 94;
// The pitch of one line slot; a line copies cells this high from the strip.
const int32_t TEXT_LINE_HEIGHT = 20;

// A font's resources: the strip image and its width table.
struct FontTableEntry {
  char strip[FONT_NAME_SIZE];
  char widths[FONT_NAME_SIZE];
};
extern const FontTableEntry font_table[FONT_COUNT];

// A decoded strip; the canvas stays for the life of the program.
struct FontPic {
  uint8_t* canvas_buffer;
  int32_t canvas_handle;  // negative: the decode failed
  int32_t width;
  int32_t height;
};

// A fetched width table, held until it is parsed.
struct FontRes {
  uint8_t* bytes;
  int32_t size;
};

extern FontPic* respic[FONT_COUNT];
extern FontRes* resfont[FONT_COUNT];
extern char font_chars[FONT_COUNT][FONT_GLYPH_SLOTS];
extern int32_t font_widths[FONT_COUNT][FONT_GLYPH_SLOTS];
extern int32_t font_offsets[FONT_COUNT][FONT_GLYPH_SLOTS];

// Loads both fonts; 0, or -3 on the first failure (what loaded before stays).
int32_t mre_textcontrol_first_time_init(void);

// Fonts first <= i < end. 0; -3 when a record, a strip or a table cannot be
// had; -1 for a range outside the font table.
int32_t load_font_image(int32_t first, int32_t end);
int32_t load_font_res(int32_t first, int32_t end);
// Parses the fetched width table of `font` into its glyph tables and releases
// the table's bytes. Always 0.
int32_t load_font_text(int32_t font);

// Glyph index >= 0; -1 when the font lacks the character; -2 for CR or LF.
int32_t get_font_char_index(int32_t font, char character);
// The pixel width `character` takes when drawn: the box for a missing one, 0
// for CR and LF, 0 for a font whose width table did not load.
int32_t get_font_char_width(int32_t font, char character);
// Sum of the glyph widths of a NUL-terminated string; 0 for a font that did not load.
int32_t get_font_string_width(int32_t font, const char* text);
// Height of the font's strip; 0 for a font that did not load.
int32_t get_font_height(int32_t font);

// Draws one line with its top-left corner at (x, y); nothing is flushed.
// 0, or -1 for a null text. A font that did not load draws nothing.
int32_t mre_textcontrol_draw_string_on_screen(const char* text, int32_t font, int32_t x, int32_t y,
                                              uint8_t* layer_buffer);

// Releases the strips first_pic..last_pic and the table records
// first_res..last_res, both ranges inclusive.
void free_all_resources_of_text_font(int32_t first_pic, int32_t last_pic, int32_t first_res,
                                     int32_t last_res);

#endif  // VORBIX_TEXTCONTROL_MRE_TEXTCONTROL_FONT_H
