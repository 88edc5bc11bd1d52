// SPDX-License-Identifier: Apache-2.0
// Key and pen handling of a built panel: line scrolling, dragging, the scroll
// thumb and, in the single-item mode, stepping between items.
#include "platform/vm.h"
#include "textcontrol/mre_textcontrol.h"

// Nonzero while the key handler runs. A key event that arrives meanwhile returns at once, with no
// drawing and no flush.
int32_t text_key_busy;
// Guards only the panel part of the pen handler; the arrow handling and the flush below that part
// run whatever its value.
int32_t text_pen_busy;
// The y of the last move inside the panel, or 0 when no drag is under way, so that the first move
// of a drag only records its position.
int32_t text_pen_anchor_y;

namespace {

int32_t max_scroll(const TextPanelState* state) {
  const int32_t overflow = state->content_height - state->text_height;
  return overflow > 0 ? overflow : 0;
}

// The upper bound goes first. As max_scroll is at least 0, the offset ends in 0 to max_scroll, and
// content that fits is held at 0.
void clamp_scroll(TextPanelState* state) {
  if (state->scroll_y > max_scroll(state)) state->scroll_y = max_scroll(state);
  if (state->scroll_y < 0) state->scroll_y = 0;
}

// Single-item mode: moves to the neighbouring item, when there is one, and
// shows it from its top; nothing is drawn.
void step_item(TextItem* text_list, const TextPanelParams* params, TextPanelState* state,
               int32_t step) {
  // Items are numbered from 1 and the list from 0. At item 3 of 3 a step of 1 gives 4, so the
  // scroll offset stays too.
  const int32_t item = state->current_item + step;
  if (item < 1 || item > params->text_total_number) return;
  state->current_item = item;
  mre_textcontrol_add_item_height(0, &text_list[item - 1], state);
}

// Edges included on every side.
bool inside(int32_t px, int32_t py, int32_t x, int32_t y, int32_t width, int32_t height) {
  return px >= x && px <= x + width && py >= y && py <= y + height;
}

// An arrow that was never drawn has an empty rectangle, which takes no touch.
bool inside_rect(const TextPanelRect* rect, int32_t px, int32_t py) {
  return rect != nullptr && rect->width > 0 && rect->height > 0 &&
         inside(px, py, rect->x, rect->y, rect->width, rect->height);
}

void flush(int32_t layer) {
  vm_graphic_flush_layer(&layer, 1);
}

}  // namespace

void mre_textcontrol_key_handler(TextItem* text_list, TextPanelParams* params,
                                 TextPanelState* state, int32_t layer, uint8_t* layer_buffer,
                                 int32_t event, int32_t keycode) {
  if (text_key_busy != 0) return;
  // There must be no return between here and the reset at the end, or the handler would ignore all
  // later keys.
  text_key_busy = 1;
  if (event == VM_KEY_EVENT_PRESSED) {
    if (keycode == VM_KEY_UP || keycode == VM_KEY_DOWN) {
      mre_textcontrol_draw_scroll_thumb(state, layer_buffer);
    }
  } else if (event == VM_KEY_EVENT_RELEASED) {
    const bool single = params->mode == TEXT_MODE_SINGLE;
    switch (keycode) {
      case VM_KEY_RIGHT:
        if (single) step_item(text_list, params, state, 1);
        break;
      case VM_KEY_LEFT:
        if (single) step_item(text_list, params, state, -1);
        break;
      case VM_KEY_DOWN:
        if (state->content_height > state->text_height) {
          state->scroll_y += TEXT_LINE_HEIGHT;
          // With a content height of 300 and a text height of 210 the largest offset is 90, so a
          // step from 80 stops at 90, not 100.
          if (state->scroll_y > max_scroll(state)) state->scroll_y = max_scroll(state);
        }
        break;
      case VM_KEY_UP:
        state->scroll_y -= TEXT_LINE_HEIGHT;
        if (state->scroll_y < 0) state->scroll_y = 0;
        break;
      default:
        break;
    }
    mre_textcontrol_draw_text_on_screen(text_list, params, state, layer_buffer);
  }
  flush(layer);
  text_key_busy = 0;
}

void mre_textcontrol_pen_handler(TextItem* text_list, TextPanelParams* params,
                                 TextPanelState* state, int32_t layer, uint8_t* layer_buffer,
                                 int32_t event, int32_t x, int32_t y) {
  if (inside(x, y, params->x, params->y, params->width, params->height) && text_pen_busy == 0) {
    text_pen_busy = 1;
    if (event == VM_PEN_EVENT_PRESSED) {
      mre_textcontrol_draw_scroll_thumb(state, layer_buffer);
    } else if (event == VM_PEN_EVENT_RELEASED) {
      text_pen_anchor_y = 0;
      mre_textcontrol_draw_text_on_screen(text_list, params, state, layer_buffer);
    } else if (event == VM_PEN_EVENT_MOVED) {
      // Dragging up moves the content up: the offset grows by the distance moved.
      if (text_pen_anchor_y != 0 && state->content_height > state->text_height) {
        // An anchor of 120 and a new y of 100 add 20 to the offset.
        state->scroll_y += text_pen_anchor_y - y;
        clamp_scroll(state);
      }
      mre_textcontrol_draw_text_on_screen(text_list, params, state, layer_buffer);
      mre_textcontrol_draw_scroll_thumb(state, layer_buffer);
      text_pen_anchor_y = y;
    }
    text_pen_busy = 0;
  }
  if (params->mode == TEXT_MODE_SINGLE) {
    if (event == VM_PEN_EVENT_PRESSED) {
      // The press only changes the item; the drawing waits for the release. These tests don't
      // depend on the panel rectangle, so arrows may lie outside it.
      if (inside_rect(state->prev_arrow_rect, x, y)) {
        step_item(text_list, params, state, -1);
      } else if (inside_rect(state->next_arrow_rect, x, y)) {
        step_item(text_list, params, state, 1);
      }
    } else if (event == VM_PEN_EVENT_RELEASED) {
      // Needed for a release on an arrow outside the panel, where the block above doesn't run and
      // the new item would stay undrawn.
      mre_textcontrol_draw_text_on_screen(text_list, params, state, layer_buffer);
    }
  }
  flush(layer);
}
