// SPDX-License-Identifier: Apache-2.0
// Building a laid-out panel and drawing its visible part: backgrounds, lines,
// inline images, separators and the item arrows.
#include <cstdlib>

#include "controls/vorbix_log.h"
#include "platform/vm.h"
#include "textcontrol/mre_textcontrol.h"

namespace {

// The separator's two rows within the empty slot after an item, and how far
// above the next item's first line its background starts.
const int32_t SEPARATOR_ROW = 10;
const int32_t NEXT_BACKGROUND_LEAD = 9;

// Must hold before draw_tiles is called: its loops step by the tile's width and height, and a step
// of 0 would never end.
bool has_tile(const TextItem* item) {
  // A tile without a size would never cover the rectangle.
  return item->tile_img.size != 0 && item->tile_pixels != nullptr &&
         item->tile_img.property.width > 0 && item->tile_img.property.height > 0;
}

// Tiles start at the rectangle's top left corner and are always drawn whole, so the last ones may
// stick out: a width of 100 with tiles of 30 gives columns at 0, 30, 60 and 90, the last 20 pixels
// too wide. The clip set by mre_textcontrol_draw_text_on_screen cuts what leaves the panel.
void draw_tiles(const TextItem* item, int32_t x, int32_t y, int32_t width, int32_t height,
                uint8_t* layer_buffer) {
  const int32_t tile_width = item->tile_img.property.width;
  const int32_t tile_height = item->tile_img.property.height;
  for (int32_t row = 0; row < height; row += tile_height) {
    for (int32_t column = 0; column < width; column += tile_width) {
      vm_graphic_blt(layer_buffer, x + column, y + row, item->tile_pixels, 0, 0, tile_width,
                     tile_height, 1);
    }
  }
}

// The item and line shown at the top for the current scroll offset; false
// when no item holds that line.
bool first_visible_line(TextItem* text_list, const TextPanelParams* params,
                        const TextPanelState* state, int32_t* item, int32_t* line) {
  int32_t t = state->scroll_y / TEXT_LINE_HEIGHT;
  switch (params->mode) {
    case TEXT_MODE_SINGLE:
      if (state->current_item < 1 || state->current_item > params->text_total_number) return false;
      *item = state->current_item - 1;
      *line = t;
      return true;
    case TEXT_MODE_LIST:
      // Separator slots are not counted in this walk.
      for (int32_t i = 0; i < params->text_total_number; ++i) {
        if (text_list[i].line_count > t) {
          *item = i;
          *line = t;
          return true;
        }
        t -= text_list[i].line_count;
      }
      return false;
    case TEXT_MODE_PAGES:
      if (state->lines_per_item <= 0 || t / state->lines_per_item >= params->text_total_number) {
        return false;
      }
      *item = t / state->lines_per_item;
      *line = t % state->lines_per_item;
      return true;
    default:
      return false;
  }
}

// Draws the inline image when `line` is the item's image line and returns
// the left edge of that line's text; `x` is where the previous line's text began.
int32_t line_left_edge(const TextItem* item, int32_t line, int32_t x, int32_t y,
                       const TextPanelState* state, uint8_t* layer_buffer) {
  if (item->image_img.size == 0) return state->text_x;
  const int32_t image_width = item->image_img.property.width;
  const int32_t image_height = item->image_img.property.height;
  const int64_t last_row = static_cast<int64_t>(item->image_line) + image_height / TEXT_LINE_HEIGHT;
  if (line < item->image_line || line > last_row) return state->text_x;
  // Further lines beside the image keep the edge chosen at its first line, which is why draw_items
  // hands each result back in as `x` for the next line.
  if (line > item->image_line) return x;
  // With alignment 1 the image stands on the left and the text moves right by its width and the
  // gap, even if there are no pixels to draw. With 0 it stands at the right edge of the text area
  // and the text keeps its edge.
  if (item->image_align == 1) {
    if (item->image_pixels != nullptr) {
      vm_graphic_blt(layer_buffer, x, y, item->image_pixels, 0, 0, image_width, image_height, 1);
    }
    return state->text_x + image_width + TEXT_IMAGE_GAP;
  }
  if (item->image_align == 0 && item->image_pixels != nullptr) {
    vm_graphic_blt(layer_buffer, state->text_x + state->text_width - image_width, y,
                   item->image_pixels, 0, 0, image_width, image_height, 1);
  }
  return x;
}

void draw_separator(const TextPanelParams* params, int32_t y, uint8_t* layer_buffer) {
  // The last column inside the panel: x = 10 and a width of 100 give 109.
  const int32_t right = params->x + params->width - 1;
  vm_graphic_line(layer_buffer, params->x, y, right, y, params->separator_color);
  vm_graphic_line(layer_buffer, params->x, y + 1, right, y + 1, params->separator_color);
}

// Draws the visible lines from (item, line) on; the panel's clip is set.
void draw_items(TextItem* text_list, TextPanelParams* params, TextPanelState* state,
                uint8_t* layer_buffer, int32_t item, int32_t line) {
  const int32_t bottom = state->text_y + state->text_height;
  // Lines start only above this y. For a text area from 10 to 110 the limit is 90, so unscrolled
  // 20-pixel lines start at 10, 30, 50 and 70.
  const int32_t limit = bottom - TEXT_LINE_HEIGHT;
  // Starts above the text area by the part of the first line already scrolled past, which makes
  // scrolling move by pixels instead of whole lines.
  int32_t y = state->text_y - state->scroll_y % TEXT_LINE_HEIGHT;
  while (y < limit) {
    const TextItem* current = &text_list[item];
    int32_t last = current->line_count - 1;
    if (params->mode == TEXT_MODE_PAGES && last > state->lines_per_item - 1) {
      last = state->lines_per_item - 1;
    }
    int32_t x = state->text_x;
    for (int32_t l = line; l <= last; ++l) {
      x = line_left_edge(current, l, x, y, state, layer_buffer);
      // A line that was not stored (an empty one, or none at all when the
      // array could not be allocated) goes to the drawing as null, which
      // draws nothing and says so in the log.
      const char* text = current->text_part != nullptr ? current->text_part[l] : nullptr;
      mre_textcontrol_draw_string_on_screen(text, params->font, x, y, layer_buffer);
      y += TEXT_LINE_HEIGHT;
      if (y >= limit) return;
    }
    if (params->mode == TEXT_MODE_SINGLE) return;
    if (item + 1 >= params->text_total_number) return;
    if (y + SEPARATOR_ROW >= limit) return;
    draw_separator(params, y + SEPARATOR_ROW, layer_buffer);
    ++item;
    line = 0;
    y += TEXT_LINE_HEIGHT;
    const int32_t top = y - NEXT_BACKGROUND_LEAD;
    // This background reaches down to the panel's bottom and covers what the previous item's
    // background left there. It therefore has to come after the previous item's lines and before
    // this item's own.
    mre_textcontrol_draw_text_background(&text_list[item], params->x, top, params->width,
                                         params->y + params->height - top, layer_buffer, params);
  }
}

}  // namespace

// Needs the layout of mre_textcontrol_param_init first, since the heights come from each item's
// line_count and the text area in `state`. Returns 0, -1 for bad arguments or a page lower than
// one line, and -4 when the arrow rectangles can't be allocated; in the failing cases nothing is
// drawn.
int8_t mre_textcontrol_build_screen(TextItem* text_list, TextPanelParams* params,
                                    TextPanelState* state, int32_t layer, uint8_t* layer_buffer) {
  VORBIX_LOG(VORBIX_LOG_TRACE, "mre_textcontrol_build_screen:begin");
  const int32_t check = mre_textcontrol_check_param(text_list, params, state, layer, layer_buffer);
  if (check != 0) {
    VORBIX_LOG(VORBIX_LOG_TRACE, "mre_textcontrol_build_screen: retval %d",
               static_cast<int>(check));
    return static_cast<int8_t>(check);
  }
  // Must be cleared before the loops below, which add each item's height to it.
  state->content_height = 0;
  state->scroll_y = 0;
  state->lines_per_item = 0;  // a state reused from a paged build starts over
  state->thumb_color = params->thumb_color;
  switch (params->mode) {
    case TEXT_MODE_SINGLE:
      // Opens on a random item, numbered from 1: with 3 items the result is 1, 2 or 3.
      state->current_item = rand() % params->text_total_number + 1;
      mre_textcontrol_add_item_height(0, &text_list[state->current_item - 1], state);
      if (mre_textcontrol_alloc_arrow_rects(params, state) != 0) return -4;
      break;
    case TEXT_MODE_PAGES:
      // Has to be set before the loop, because mre_textcontrol_add_item_height reads it. A page
      // height of 130 with 20-pixel lines gives 6; one below 20 gives 0 and is refused.
      state->lines_per_item = params->page_height / TEXT_LINE_HEIGHT;
      if (state->lines_per_item <= 0) return -1;
      for (int32_t i = 0; i < params->text_total_number; ++i) {
        mre_textcontrol_add_item_height(1, &text_list[i], state);
      }
      break;
    default:
      for (int32_t i = 0; i < params->text_total_number; ++i) {
        mre_textcontrol_add_item_height(1, &text_list[i], state);
      }
      break;
  }
  mre_textcontrol_draw_text_on_screen(text_list, params, state, layer_buffer);
  VORBIX_LOG(VORBIX_LOG_TRACE, "mre_textcontrol_build_screen : end");
  return 0;
}

int32_t mre_textcontrol_draw_text_on_screen(TextItem* text_list, TextPanelParams* params,
                                            TextPanelState* state, uint8_t* layer_buffer) {
  VORBIX_LOG(VORBIX_LOG_TRACE, "mre_textcontrol_draw_text_on_screen:begin");
  vm_graphic_set_clip(params->x, params->y, params->x + params->width, params->y + params->height);
  int32_t item = 0;
  int32_t line = 0;
  if (first_visible_line(text_list, params, state, &item, &line)) {
    // The first visible item's background fills the whole panel; draw_items then paints those of
    // the following items over its lower part.
    mre_textcontrol_draw_text_background(&text_list[item], params->x, params->y, params->width,
                                         params->height, layer_buffer, params);
    draw_items(text_list, params, state, layer_buffer, item, line);
  }
  vm_graphic_reset_clip();
  // Drawn after the clip is reset, so arrows placed outside the panel still appear.
  if (params->mode == TEXT_MODE_SINGLE) mre_textcontrol_draw_arrows(params, state, layer_buffer);
  VORBIX_LOG(VORBIX_LOG_TRACE, "mre_textcontrol_draw_text_on_screen:end");
  return 0;
}

// The first source that is set wins: panel picture, panel colour, item colour, item tile. A colour
// of 0 counts as not set. With no source at all the old pixels stay, and the result is still 0.
int32_t mre_textcontrol_draw_text_background(TextItem* item, int32_t x, int32_t y, int32_t width,
                                             int32_t height, uint8_t* layer_buffer,
                                             TextPanelParams* params) {
  if (params->background_img.res != nullptr) {
    // Source and destination at the same place: a full-layer picture repaints
    // exactly what lies under the rectangle, cut by the clip.
    mre_textcontrol_built_image(layer_buffer, x, y, &params->background_img, x, y, 0, 0);
  } else if (params->background_color != 0) {
    vm_graphic_fill_rect(layer_buffer, x, y, width, height, params->background_color,
                         params->background_color);
  } else if (item->background_color != 0) {
    vm_graphic_fill_rect(layer_buffer, x, y, width, height, item->background_color,
                         item->background_color);
  } else if (has_tile(item)) {
    draw_tiles(item, x, y, width, height, layer_buffer);
  } else {
    VORBIX_LOG(VORBIX_LOG_TRACE, "mre_textcontrol_draw_text_background: failed");
    return 0;
  }
  VORBIX_LOG(VORBIX_LOG_TRACE, "mre_textcontrol_draw_text_background: success");
  return 0;
}

int32_t mre_textcontrol_draw_arrows(TextPanelParams* params, TextPanelState* state,
                                    uint8_t* layer_buffer) {
  if (params->mode != TEXT_MODE_SINGLE) return 0;
  TextPanelRect* next = state->next_arrow_rect;
  TextPanelRect* prev = state->prev_arrow_rect;
  // An arrow is drawn only when there is an item to go to, and drawing it fills in the size that
  // makes its rectangle take touches. The size stays when the arrow is later left out; step_item
  // then refuses the step.
  if (next != nullptr && state->current_item < params->text_total_number) {
    mre_textcontrol_built_image(layer_buffer, next->x, next->y, &params->next_arrow_img, 0, 0, 0,
                                0);
    next->width = params->next_arrow_img.property.width;
    next->height = params->next_arrow_img.property.height;
  }
  if (prev != nullptr && state->current_item > 1) {
    mre_textcontrol_built_image(layer_buffer, prev->x, prev->y, &params->prev_arrow_img, 0, 0, 0,
                                0);
    prev->width = params->prev_arrow_img.property.width;
    prev->height = params->prev_arrow_img.property.height;
  }
  return 0;
}

// Form 0 makes this item the whole content and scrolls to its top; any other form adds the item to
// the content so far.
int32_t mre_textcontrol_add_item_height(int32_t form, TextItem* item, TextPanelState* state) {
  if (form == 0) {
    state->scroll_y = 0;
    state->content_height = TEXT_LINE_HEIGHT * item->line_count + TEXT_LINE_HEIGHT;
  } else {
    const int32_t lines = state->lines_per_item > 0 ? state->lines_per_item : item->line_count;
    state->content_height += TEXT_LINE_HEIGHT * lines + TEXT_LINE_HEIGHT;
  }
  mre_textcontrol_update_thumb_size(state);
  return 0;
}

void mre_textcontrol_update_thumb_size(TextPanelState* state) {
  // The share of the content that fits the text area: a text height of 200 and a content height of
  // 800 give 0.25 and a thumb of 50 pixels. Content that fits gets a thumb of full length.
  state->thumb_ratio =
      (state->content_height <= state->text_height)
          ? 1.0f
          : static_cast<float>(state->text_height) / static_cast<float>(state->content_height);
  state->thumb_height =
      static_cast<int32_t>(static_cast<float>(state->text_height) * state->thumb_ratio);
  // On long content the length rounds down to nothing: keep a visible pixel.
  if (state->thumb_height < 1 && state->text_height >= 1) state->thumb_height = 1;
  state->thumb_width = 5;
  state->thumb_x = state->text_x + state->text_width + 2;
  mre_textcontrol_update_thumb_position(state);
}

void mre_textcontrol_update_thumb_position(TextPanelState* state) {
  // Scaling the offset by the same ratio brings the thumb to the track's end at the largest
  // offset: with the numbers 200 and 800 and text_y = 10, offset 600 gives 160, and the 50-pixel
  // thumb ends at 210.
  state->thumb_y = static_cast<int32_t>(static_cast<float>(state->scroll_y) * state->thumb_ratio +
                                        static_cast<float>(state->text_y));
  // A thumb lengthened to its minimum still ends inside the track.
  const int32_t lowest = state->text_y + state->text_height - state->thumb_height;
  if (state->thumb_y > lowest) state->thumb_y = lowest;
}

void mre_textcontrol_draw_scroll_thumb(TextPanelState* state, uint8_t* layer_buffer) {
  // The key and pen handlers change scroll_y without touching thumb_y, so the position is worked
  // out anew before each drawing.
  mre_textcontrol_update_thumb_position(state);
  vm_graphic_fill_roundrect(layer_buffer, state->thumb_x, state->thumb_y, state->thumb_width,
                            state->thumb_height, 2, state->thumb_color);
}

// The pointers in `state` must be null or come from an earlier build, as they are released first.
// The new rectangles are zeroed, so they take no touch until mre_textcontrol_draw_arrows gives
// them a size.
int32_t mre_textcontrol_alloc_arrow_rects(TextPanelParams* params, TextPanelState* state) {
  // A rebuild releases the previous build's rectangles instead of losing them.
  mre_textcontrol_free_arrow_rects(state);
  state->prev_arrow_rect = static_cast<TextPanelRect*>(vm_calloc(sizeof(TextPanelRect)));
  if (state->prev_arrow_rect == nullptr) return -4;
  state->next_arrow_rect = static_cast<TextPanelRect*>(vm_calloc(sizeof(TextPanelRect)));
  if (state->next_arrow_rect == nullptr) {
    // Either both rectangles exist or neither does, so a failed build leaves no half pair behind.
    vm_free(state->prev_arrow_rect);
    state->prev_arrow_rect = nullptr;
    return -4;
  }
  state->prev_arrow_rect->x = params->prev_arrow_x;
  state->prev_arrow_rect->y = params->prev_arrow_y;
  state->next_arrow_rect->x = params->next_arrow_x;
  state->next_arrow_rect->y = params->next_arrow_y;
  return 0;
}

void mre_textcontrol_free_arrow_rects(TextPanelState* state) {
  if (state->prev_arrow_rect != nullptr) vm_free(state->prev_arrow_rect);
  if (state->next_arrow_rect != nullptr) vm_free(state->next_arrow_rect);
  // Nulling both pointers makes a second call do nothing, and the drawing and touch code read null
  // as no arrow.
  state->prev_arrow_rect = nullptr;
  state->next_arrow_rect = nullptr;
}
