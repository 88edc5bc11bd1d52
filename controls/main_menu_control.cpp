/*
 * Draws a row of picture items into a caller's layer buffer and moves one focus among them by key
 * and pen. The handlers share the caller's state: they erase the mark at the old focus, store the
 * new index, then draw the mark there, so the index must not change before the erase. Focus is
 * shown either by a second picture or by a drawn frame, chosen by the focus colour. The selection
 * callback takes no argument, so whoever supplies it reads the chosen item from the state.
 */
#include "controls/main_menu_control.h"

#include "platform/vm.h"

namespace {

// The range check on focus is what lets the callers below index items[state->focus] without
// testing it again.
bool usable(const MainMenuItem* items, const MainMenuState* state, const uint8_t* buffer) {
  return items != nullptr && state != nullptr && buffer != nullptr && state->count > 0 &&
         state->focus >= 0 && state->focus < state->count;
}

// Compared at full width, before any cut to 16 bits, so 0xFFFF remains a usable frame colour and
// differs from -1.
bool frame_mode(const MainMenuState* state) {
  return state->focus_colour != -1;
}

// The size of the item's normal picture as its header gives it.
vm_graphic_img_info picture_size(MainMenuItem* item) {
  vm_graphic_img_info info = {0, 0};
  vm_graphic_get_img_property_ex(item->simple_image.res, item->simple_image.size, &info);
  return info;
}

int32_t flush(int32_t layer) {
  // The platform call takes an array of layers; the address of the parameter serves as an array of
  // one.
  return vm_graphic_flush_layer(&layer, 1);
}

}  // namespace

int32_t main_menu_control_draw(MainMenuItem* items, MainMenuState* state, int32_t layer,
                               uint8_t* buffer) {
  if (!usable(items, state, buffer)) return -1;
  for (int32_t i = 0; i < state->count; ++i) {
    mre_textcontrol_built_image(buffer, items[i].x, items[i].y, &items[i].simple_image, 0, 0, 0, 0);
    // Drawing the focus also flushes. Items after the focused one are still only in the buffer
    // when this function returns, so the caller has to flush once more.
    if (i == state->focus) main_menu_control_draw_focus(items, state, layer, buffer);
  }
  return 0;
}

int32_t main_menu_control_draw_focus(MainMenuItem* items, MainMenuState* state, int32_t layer,
                                     uint8_t* buffer) {
  if (!usable(items, state, buffer)) return -1;
  MainMenuItem* item = &items[state->focus];
  if (!frame_mode(state)) {
    mre_textcontrol_built_image(buffer, item->x, item->y, &item->high_image, 0, 0, 0, 0);
  } else {
    const vm_graphic_img_info size = picture_size(item);
    const uint16_t colour = static_cast<uint16_t>(state->focus_colour & 0xFFFF);
    // One pixel outside the picture's edge and two inside it.
    vm_graphic_rect(buffer, item->x, item->y, size.width, size.height, colour);
    // For a 100 x 40 picture at (10, 20) the three outlines are 100 x 40 at (10, 20), 102 x 42 at
    // (9, 19) and 98 x 38 at (11, 21).
    vm_graphic_rect(buffer, item->x - 1, item->y - 1, size.width + 2, size.height + 2, colour);
    vm_graphic_rect(buffer, item->x + 1, item->y + 1, size.width - 2, size.height - 2, colour);
  }
  return flush(layer);
}

int32_t main_menu_control_clear_focus(MainMenuItem* items, MainMenuState* state, int32_t layer,
                                      uint8_t* buffer) {
  if (!usable(items, state, buffer)) return -1;
  MainMenuItem* item = &items[state->focus];
  if (frame_mode(state)) {
    // The frame reaches past the picture: put the background back first.
    const vm_graphic_img_info size = picture_size(item);
    // Source and target use the same coordinates, which holds only while the background picture is
    // drawn at (0, 0). With x 10 and width 100 this restores columns 8 to 111, one more on either
    // side than the frame covers.
    mre_textcontrol_built_image(buffer, item->x - 2, item->y - 2, &state->background, item->x - 2,
                                item->y - 2, size.width + 4, size.height + 4);
  }
  // Covers the inner frame lines, or the highlighted picture. In the latter mode nothing else is
  // restored, so the highlighted picture must not reach outside the normal one.
  mre_textcontrol_built_image(buffer, item->x, item->y, &item->simple_image, 0, 0, 0, 0);
  return flush(layer);
}

int32_t main_menu_control_key_handler(MainMenuItem* items, MainMenuState* state, int32_t event,
                                      int32_t keycode, int32_t layer, uint8_t* buffer,
                                      main_menu_select_callback on_select) {
  if (!usable(items, state, buffer)) return -1;
  if (event != VM_KEY_EVENT_RELEASED) return 0;
  switch (keycode) {
    case VM_KEY_OK:
      if (on_select == nullptr) return -1;
      on_select();
      return 0;
    case VM_KEY_RIGHT:
    case VM_KEY_DOWN:
      main_menu_control_clear_focus(items, state, layer, buffer);
      // Wraps round: with 4 items, 3 is followed by 0, and in the other direction 0 by 3.
      state->focus = (state->focus == state->count - 1) ? 0 : state->focus + 1;
      return main_menu_control_draw_focus(items, state, layer, buffer);
    case VM_KEY_LEFT:
    case VM_KEY_UP:
      main_menu_control_clear_focus(items, state, layer, buffer);
      state->focus = (state->focus == 0) ? state->count - 1 : state->focus - 1;
      return main_menu_control_draw_focus(items, state, layer, buffer);
    default:
      return 0;
  }
}

// Returns the item's index, -1 for unusable arguments (a coordinate or event of 0 counts as one)
// or -2 when no box contains the point. Callers need only test for a negative result. A box with
// hit_x 10 and ext_x 100 takes x from 10 to 110.
int32_t main_menu_control_hit_test(MainMenuItem* items, MainMenuState* state, int32_t x, int32_t y,
                                   int32_t event) {
  if (items == nullptr || state == nullptr || x == 0 || y == 0 || event == 0) return -1;
  // Both edges belong to a box; where two boxes touch, the lower index wins.
  for (int32_t i = 0; i < state->count; ++i) {
    const MainMenuItem& item = items[i];
    if (item.hit_x <= x && x <= item.hit_x + item.ext_x && item.hit_y <= y &&
        y <= item.hit_y + item.ext_y) {
      return i;
    }
  }
  return -2;
}

int32_t main_menu_control_pen_handler(MainMenuItem* items, MainMenuState* state, int32_t x,
                                      int32_t y, int32_t event, int32_t layer, uint8_t* buffer,
                                      main_menu_select_callback on_select) {
  if (event == VM_PEN_EVENT_PRESSED) {
    const int32_t hit = main_menu_control_hit_test(items, state, x, y, event);
    // A press outside every box leaves the focus and the screen as they were.
    if (hit < 0) return hit;
    main_menu_control_clear_focus(items, state, layer, buffer);
    state->focus = hit;
    main_menu_control_draw_focus(items, state, layer, buffer);
    return 0;
  }
  if (event == VM_PEN_EVENT_RELEASED) {
    if (on_select == nullptr) return -1;
    // The press chose the item; a release over any item confirms it.
    if (main_menu_control_hit_test(items, state, x, y, event) < 0) return -2;
    on_select();
    return 0;
  }
  return 0;
}
