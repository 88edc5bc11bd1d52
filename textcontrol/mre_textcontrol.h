// SPDX-License-Identifier: Apache-2.0
// The text panel control: paragraphs of text, word-wrapped in one of the
// bitmap fonts, shown in a rectangle of a layer, scrolled by keys and pen.
//
// A host fills a TextPanelParams and its TextItem list, calls
// mre_textcontrol_param_init (layout), then mre_textcontrol_build_screen,
// flushes the layer, and forwards key and pen events to the two handlers.
// The wrapped lines belong to the host once laid out
// (mre_textcontrol_free_textparts releases them).
#ifndef VORBIX_TEXTCONTROL_MRE_TEXTCONTROL_H
#define VORBIX_TEXTCONTROL_MRE_TEXTCONTROL_H

#include <cstdint>

#include "controls/floating_images_control.h"
#include "textcontrol/mre_textcontrol_font.h"

enum {
  TEXT_MODE_LIST = 0,    // every item in order, a separator after each
  TEXT_MODE_SINGLE = 1,  // one item at a time, arrows to step between them
  TEXT_MODE_PAGES = 2,   // every item cut to page_height, a separator after each
};

// The text area's insets inside the panel, and the gap beside an inline image.
const int32_t TEXT_INSET_LEFT = 10;
const int32_t TEXT_INSET_RIGHT = 10;
const int32_t TEXT_INSET_TOP = 5;
const int32_t TEXT_IMAGE_GAP = 5;

// Filled by the host, read by the control. Colours are RGB565.
struct TextPanelParams {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
  int32_t text_total_number;  // entries of the item list, at least 1
  uint8_t mode;               // TEXT_MODE_*
  int32_t page_height;        // TEXT_MODE_PAGES: pixels per item
  uint16_t separator_color;
  ImageResourceEx prev_arrow_img;  // TEXT_MODE_SINGLE
  ImageResourceEx next_arrow_img;
  int32_t prev_arrow_x;
  int32_t prev_arrow_y;
  int32_t next_arrow_x;
  int32_t next_arrow_y;
  ImageResourceEx background_img;  // present when `res` is not null
  int32_t font;                    // 0 or 1
  uint16_t thumb_color;
  uint16_t background_color;  // 0: none
};

// One paragraph. The host decodes the tile and inline images and fills their
// pixel pointers and property parts; a non-zero size marks that one is there.
struct TextItem {
  const char* text;  // never changed or freed by the control
  uint8_t* tile_pixels;
  ImageResourceEx tile_img;
  char** text_part;  // the wrapped lines, written by the layout
  int32_t line_count;
  uint16_t background_color;  // 0: none
  uint8_t* image_pixels;
  ImageResourceEx image_img;
  uint8_t image_align;  // 1: left of its lines, text beside it; 0: at the right edge
  int32_t image_line;   // the line at whose top the image stands
};

struct TextPanelRect {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
};

// Storage from the host (zero at start), contents owned by the control.
struct TextPanelState {
  int32_t scroll_y;
  int32_t text_x;
  int32_t text_y;
  int32_t text_width;
  int32_t text_height;
  int32_t content_height;
  int32_t current_item;    // TEXT_MODE_SINGLE: counted from 1
  int32_t lines_per_item;  // TEXT_MODE_PAGES
  int32_t thumb_x;
  int32_t thumb_y;
  int32_t thumb_height;
  int32_t thumb_width;
  uint16_t thumb_color;
  float thumb_ratio;
  TextPanelRect* prev_arrow_rect;  // TEXT_MODE_SINGLE hit rectangles
  TextPanelRect* next_arrow_rect;
};

// Shared by every panel: an event of the same kind is being handled, and the
// y of the last pen move of a drag (0: none yet).
extern int32_t text_key_busy;
extern int32_t text_pen_busy;
extern int32_t text_pen_anchor_y;

// Layout.
void mre_textcontrol_param_init(TextPanelParams* params, TextPanelState* state,
                                TextItem* text_list);
// Wraps `text` from `start` to `area_width` and fills the item's lines.
// -1 for a null text.
int32_t mre_textcontrol_update_textparts(const char* text, int32_t start, int32_t area_x,
                                         int32_t area_y, int32_t area_width, int32_t area_height,
                                         int32_t font, TextItem* item);
// Stores the non-empty lines of `wrapped` (cut at line feeds) in a new
// text_part of `line_count` entries. -4 when memory runs out.
int32_t mre_textcontrol_string_part(const char* wrapped, int32_t line_count, TextItem* item);
// 0 when a build may go ahead, -1 otherwise.
int32_t mre_textcontrol_check_param(TextItem* text_list, TextPanelParams* params,
                                    TextPanelState* state, int32_t layer, uint8_t* layer_buffer);
// Releases an item's lines and clears them, ready for a new layout.
void mre_textcontrol_free_textparts(TextItem* item);

// Building and drawing. Nothing here flushes.
int8_t mre_textcontrol_build_screen(TextItem* text_list, TextPanelParams* params,
                                    TextPanelState* state, int32_t layer, uint8_t* layer_buffer);
int32_t mre_textcontrol_draw_text_on_screen(TextItem* text_list, TextPanelParams* params,
                                            TextPanelState* state, uint8_t* layer_buffer);
int32_t mre_textcontrol_draw_text_background(TextItem* item, int32_t x, int32_t y, int32_t width,
                                             int32_t height, uint8_t* layer_buffer,
                                             TextPanelParams* params);
int32_t mre_textcontrol_draw_arrows(TextPanelParams* params, TextPanelState* state,
                                    uint8_t* layer_buffer);

// Content height and scroll thumb. Form 0 starts afresh with one item (and
// scrolls to the top), form 1 adds one.
int32_t mre_textcontrol_add_item_height(int32_t form, TextItem* item, TextPanelState* state);
void mre_textcontrol_update_thumb_size(TextPanelState* state);
void mre_textcontrol_update_thumb_position(TextPanelState* state);
void mre_textcontrol_draw_scroll_thumb(TextPanelState* state, uint8_t* layer_buffer);
// 0, or -4 when a rectangle cannot be allocated.
int32_t mre_textcontrol_alloc_arrow_rects(TextPanelParams* params, TextPanelState* state);
// Releases the arrow rectangles when the host lets a panel go.
void mre_textcontrol_free_arrow_rects(TextPanelState* state);

// Events, with the platform's event and key codes; each flushes `layer`.
void mre_textcontrol_key_handler(TextItem* text_list, TextPanelParams* params,
                                 TextPanelState* state, int32_t layer, uint8_t* layer_buffer,
                                 int32_t event, int32_t keycode);
void mre_textcontrol_pen_handler(TextItem* text_list, TextPanelParams* params,
                                 TextPanelState* state, int32_t layer, uint8_t* layer_buffer,
                                 int32_t event, int32_t x, int32_t y);

#endif  // VORBIX_TEXTCONTROL_MRE_TEXTCONTROL_H
