/*
 * Runs the colouring screen, where the child picks one of six randomly dealt colours by side key
 * or by dragging it off the palette, and the big letter is filled with it. The key and pen
 * handlers record the choice, the hold flag and the drag position in app_cntrl, then repaint into
 * the layer buffer, which a flush brings to the display. The hold flag decides whether a redraw
 * deals new colours, so it is cleared after the redraw that ends a choice. A letter's outline has
 * to be built before a redraw can show it.
 */
#include "app/play_with_colors.h"

#include <cstdlib>

#include "app/letter_outlines.h"
#include "app/vorbix.h"
#include "controls/main_menu_control.h"

namespace {

const int32_t COLOUR_TABLE_SIZE = 10;
// deal_palette keeps its picks apart by index, so entries must differ or one colour could fill two
// cells.
const uint16_t COLOUR_TABLE[COLOUR_TABLE_SIZE] = {
    0x07E0,  // green
    0x001F,  // blue
    0xE81D,  // magenta
    0x073D,  // cyan
    0xEBDD,  // pink
    0xFFFF,  // white
    0x57F3,  // light green
    0xEA00,  // orange-red
    0x89D1,  // purple
    0xFFE0,  // yellow
};

// Matches no entry of COLOUR_TABLE, so a filled letter can be told from a blank one.
const uint16_t BLANK_LETTER_COLOUR = 0x9DB9;
// The platform's colour record carries a 24-bit companion value; this screen
// always hands it the same one.
const uint32_t COMPANION_COLOUR = 0xFF7648;
const uint16_t BLACK = 0x0000;

// The two arrow hit boxes below repeat these corners as plain numbers; moving an arrow means
// changing both.
const int32_t LEFT_ARROW_X = 0;
const int32_t RIGHT_ARROW_X = 211;
const int32_t ARROW_Y = 100;

// The frame lies one pixel outside the three by two cells: it starts at 3 - 1 and 215 - 1, and
// measures 3 * 50 + 2 by 2 * 50 + 2.
const int32_t PALETTE_FRAME_X = 2;
const int32_t PALETTE_FRAME_Y = 214;
const int32_t PALETTE_FRAME_WIDTH = 152;
const int32_t PALETTE_FRAME_HEIGHT = 102;
const int32_t CELL_ORIGIN_X = 3;
const int32_t CELL_ORIGIN_Y = 215;
const int32_t CELL_SIZE = 50;
const int32_t CELLS_PER_ROW = 3;
const int32_t SWATCH_SIZE = 70;
const int32_t SWATCH_MARGIN = 10;

// One cell width left of the first column: 3 - 50.
const int32_t SWATCH_HIDDEN_X = -47;

bool in_box(int32_t x, int32_t y, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  return x >= left && x <= right && y >= top && y <= bottom;
}

bool in_left_arrow_box(int32_t x, int32_t y) {
  return in_box(x, y, 0, 100, 29, 139);
}
bool in_right_arrow_box(int32_t x, int32_t y) {
  return in_box(x, y, 211, 100, 240, 139);
}

// A selection of -1 means none; the range check also guards the index into the palette.
bool colour_chosen() {
  return app_cntrl.selected_colour >= 0 && app_cntrl.selected_colour < PALETTE_SIZE;
}

// Cells run row by row: cell 4 is column 1 of row 1, so its corner is at 3 + 50 = 53 and 215 + 50
// = 265.
int32_t cell_x(int32_t cell) {
  return CELL_ORIGIN_X + (cell % CELLS_PER_ROW) * CELL_SIZE;
}
int32_t cell_y(int32_t cell) {
  return CELL_ORIGIN_Y + (cell / CELLS_PER_ROW) * CELL_SIZE;
}

// The polygon fill takes no colour argument, so this has to come before fill_outline.
void set_fill_colour(uint16_t colour) {
  vm_graphic_color record;
  record.vm_color_565 = colour;
  record.vm_color_888 = COMPANION_COLOUR;
  vm_graphic_setcolor(&record);
}

void fill_outline() {
  if (app_cntrl.letter_points == nullptr || app_cntrl.letter_point_count <= 0) return;
  vm_graphic_fill_polygon(screen_layer, app_cntrl.letter_points, app_cntrl.letter_point_count);
}

// Background, back button and the two arrows: everything but letter and palette.
void draw_frame_pictures() {
  uint8_t* buffer = app_cntrl.layer_buffer;
  mre_blt_image(buffer, 0, 0, &app_cntrl.background_img, 0, 0, 0, 0);
  vorbix_back_button_put(&app_cntrl.back_img);
  mre_blt_image(buffer, LEFT_ARROW_X, ARROW_Y, &app_cntrl.arrow_left_img, 0, 0, 0, 0);
  mre_blt_image(buffer, RIGHT_ARROW_X, ARROW_Y, &app_cntrl.arrow_right_img, 0, 0, 0, 0);
}

void draw_blank_letter() {
  set_fill_colour(BLANK_LETTER_COLOUR);
  fill_outline();
}

// The enlarged swatch, 10 pixels beyond every side of the cell at (x, y).
void draw_swatch(int32_t x, int32_t y) {
  vm_graphic_fill_rect(app_cntrl.layer_buffer, x - SWATCH_MARGIN, y - SWATCH_MARGIN, SWATCH_SIZE,
                       SWATCH_SIZE, BLACK,
                       static_cast<uint16_t>(app_cntrl.palette[app_cntrl.selected_colour]));
}

// Draws again until an unused entry turns up. This ends because the palette has fewer slots than
// the table's ten entries; a palette larger than the table would loop forever.
void deal_palette() {
  uint8_t taken[COLOUR_TABLE_SIZE] = {0};
  for (int32_t slot = 0; slot < PALETTE_SIZE; ++slot) {
    int32_t k;
    do {
      k = rand() % COLOUR_TABLE_SIZE;
    } while (taken[k]);
    taken[k] = 1;
    app_cntrl.palette[slot] = COLOUR_TABLE[k];
  }
}

void show_key_chosen_swatch() {
  app_cntrl.swatch_y = cell_y(app_cntrl.selected_colour);
  app_cntrl.swatch_x = cell_x(app_cntrl.selected_colour);
  // Redrawn while the key press still holds the palette; clearing the hold first would deal other
  // colours under the child's choice.
  vorbix_colors_redraw();
  draw_swatch(app_cntrl.swatch_x, app_cntrl.swatch_y);
  app_cntrl.palette_hold = 0;
  vorbix_flush_screen();
}

void step_letter(int32_t step) {
  // Adding LETTER_COUNT keeps the remainder from going negative: from letter 0 a step of -1 gives
  // 25 % 26 = 25.
  app_cntrl.current_letter = (app_cntrl.current_letter + step + LETTER_COUNT) % LETTER_COUNT;
  vorbix_colors_reset_selection();
  vorbix_colors_screen();
}

void handle_pen_press(int32_t x, int32_t y) {
  if (vorbix_back_button_covers(x, y)) {
    vorbix_back_button_draw_pressed();
    return;
  }
  // A press off the palette drops the earlier choice. A hit also sets the drag position to the
  // cell's corner, where the swatch starts.
  app_cntrl.selected_colour = vorbix_palette_hit_test(x, y);
  if (app_cntrl.selected_colour >= 0) app_cntrl.palette_hold = 1;
  pen_state.last_pen_x = x;
  pen_state.last_pen_y = y;
}

// `position` moved by the pen's step from `from` to `to`. The pen may report
// any coordinate, so the step is taken in 64 bits and the result kept where
// the swatch's own corner (10 pixels up and left) is still a number.
int32_t dragged(int32_t position, int32_t to, int32_t from) {
  // A swatch at 53 with the pen going from 60 to 72 lands at 65, keeping its offset from the pen.
  const int64_t moved = int64_t{position} + (int64_t{to} - from);
  const int64_t lowest = int64_t{INT32_MIN} + SWATCH_MARGIN;
  if (moved < lowest) return static_cast<int32_t>(lowest);
  if (moved > INT32_MAX) return INT32_MAX;
  return static_cast<int32_t>(moved);
}

void handle_pen_move(int32_t x, int32_t y) {
  // The hold alone is not enough: a side key press sets it even when no colour is chosen, and
  // draw_swatch would then index the palette with -1.
  if (app_cntrl.palette_hold == 1 && colour_chosen()) {
    app_cntrl.drag_x = dragged(app_cntrl.drag_x, x, pen_state.last_pen_x);
    app_cntrl.drag_y = dragged(app_cntrl.drag_y, y, pen_state.last_pen_y);
    vorbix_colors_redraw();
    draw_swatch(app_cntrl.drag_x, app_cntrl.drag_y);
    vorbix_flush_screen();
  }
  pen_state.last_pen_x = x;
  pen_state.last_pen_y = y;
}

void handle_pen_release(int32_t x, int32_t y) {
  if (vorbix_back_button_covers(x, y)) {
    vorbix_main_menu_screen();
    return;
  }
  pen_state.last_pen_x = 0;
  pen_state.last_pen_y = 0;
  if (app_cntrl.palette_hold == 1) {
    // The redraw wipes the swatch and keeps the held colours. The fill must follow it, since the
    // redraw paints the letter blank.
    vorbix_colors_redraw();
    app_cntrl.palette_hold = 0;
    vorbix_colors_fill_letter();
  }
}

}  // namespace

void vorbix_colors_enter(void) {
  app_cntrl.current_letter = 0;
  vorbix_colors_reset_selection();
  // A drag cut short by leaving over the back button must not survive into
  // this visit, or the next pen move would drag with no colour chosen. Only
  // here: a letter change while a side key is held keeps the hold, so the
  // key's release steps through the palette the child sees.
  app_cntrl.palette_hold = 0;
  vorbix_colors_screen();
}

void vorbix_colors_screen(void) {
  app_cntrl.screen = SCREEN_PLAY_WITH_COLORS;
  draw_frame_pictures();
  // vorbix_colors_redraw does not build an outline; it reuses the points made here.
  vorbix_colors_build_letter(app_cntrl.current_letter);
  draw_blank_letter();
  vorbix_palette_draw();
  vorbix_flush_screen();
}

void vorbix_colors_reset_selection(void) {
  app_cntrl.selected_colour = -1;
  app_cntrl.swatch_x = SWATCH_HIDDEN_X;
  app_cntrl.swatch_y = CELL_ORIGIN_Y;
}

// app_cntrl owns the points until the next call frees them. Pointer and count are emptied first,
// so a bad letter or failed allocation leaves an outline that fill_outline skips.
void vorbix_colors_build_letter(int32_t letter) {
  if (app_cntrl.letter_points != nullptr) {
    vm_free(app_cntrl.letter_points);
    app_cntrl.letter_points = nullptr;
  }
  app_cntrl.letter_point_count = 0;
  if (letter < 0 || letter >= LETTER_OUTLINE_COUNT) return;

  // The table stores a letter's x values and then its y values. If the letters before have 10 and
  // 12 points, this one starts at 44; with 8 points of its own, its y values start at 52.
  int32_t first = 0;
  for (int32_t i = 0; i < letter; ++i) first += 2 * letter_point_counts[i];
  const int32_t n = letter_point_counts[letter];
  vm_graphic_point* points =
      static_cast<vm_graphic_point*>(vm_malloc(static_cast<int32_t>(sizeof(vm_graphic_point)) * n));
  if (points == nullptr) return;  // no outline: the fills draw nothing
  const int32_t* xs = &letter_outline_coords[first];
  const int32_t* ys = xs + n;
  for (int32_t k = 0; k < n; ++k) {
    points[k].x = static_cast<int16_t>(xs[k]);
    points[k].y = static_cast<int16_t>(ys[k]);
  }
  app_cntrl.letter_points = points;
  app_cntrl.letter_point_count = n;
}

// Does not flush, so callers can lay the swatch or the fill on top before anything is shown.
void vorbix_colors_redraw(void) {
  draw_frame_pictures();
  draw_blank_letter();
  vorbix_palette_draw();
}

// Leaves the letter out and never deals, so the chosen index still means the same colour when
// vorbix_colors_fill_letter follows.
void vorbix_colors_frame_screen(void) {
  app_cntrl.screen = SCREEN_PLAY_WITH_COLORS;
  draw_frame_pictures();
  vorbix_palette_draw_fixed();
  vorbix_flush_screen();
}

void vorbix_colors_fill_letter(void) {
  // With no colour chosen the letter stays blank, but whatever the caller
  // redrew before still has to reach the screen.
  if (colour_chosen()) {
    set_fill_colour(static_cast<uint16_t>(app_cntrl.palette[app_cntrl.selected_colour]));
    fill_outline();
  }
  vorbix_flush_screen();
}

void vorbix_palette_draw(void) {
  if (app_cntrl.palette_hold != 1) deal_palette();
  vorbix_palette_draw_fixed();
}

void vorbix_palette_draw_fixed(void) {
  uint8_t* buffer = app_cntrl.layer_buffer;
  vm_graphic_rect(buffer, PALETTE_FRAME_X, PALETTE_FRAME_Y, PALETTE_FRAME_WIDTH,
                  PALETTE_FRAME_HEIGHT, BLACK);
  for (int32_t cell = 0; cell < PALETTE_SIZE; ++cell) {
    vm_graphic_fill_rect(buffer, cell_x(cell), cell_y(cell), CELL_SIZE, CELL_SIZE, BLACK,
                         static_cast<uint16_t>(app_cntrl.palette[cell]));
  }
}

int32_t vorbix_palette_hit_test(int32_t x, int32_t y) {
  // Edges count on both sides, so x 53 lies in cells 0 and 1 alike; the lower cell wins.
  for (int32_t cell = 0; cell < PALETTE_SIZE; ++cell) {
    const int32_t left = cell_x(cell);
    const int32_t top = cell_y(cell);
    if (in_box(x, y, left, top, left + CELL_SIZE, top + CELL_SIZE)) {
      app_cntrl.drag_x = left;
      app_cntrl.drag_y = top;
      return cell;
    }
  }
  return -1;
}

void vorbix_colors_key_handler(int32_t event, int32_t keycode) {
  if (keycode == VM_KEY_RIGHT_SOFTKEY) {
    if (event == VM_KEY_EVENT_PRESSED) {
      vorbix_back_button_draw_pressed();
    } else if (event == VM_KEY_EVENT_RELEASED) {
      vorbix_main_menu_screen();
    }
    return;
  }
  if (event == VM_KEY_EVENT_PRESSED) {
    // Holds the palette from press to release, so that the redraw on release shows the same
    // colours.
    if (keycode == VM_KEY_RIGHT || keycode == VM_KEY_LEFT) app_cntrl.palette_hold = 1;
    return;
  }
  if (event != VM_KEY_EVENT_RELEASED) return;
  switch (keycode) {
    case VM_KEY_OK:
      // With no colour chosen there is nothing to fill with; the letter stays.
      if (!colour_chosen()) return;
      vorbix_colors_frame_screen();
      vorbix_colors_fill_letter();
      break;
    case VM_KEY_RIGHT:
      // With nothing chosen, right starts at cell 0 and left at the last cell; both wrap around at
      // the ends.
      app_cntrl.selected_colour =
          (app_cntrl.selected_colour < 0 || app_cntrl.selected_colour >= PALETTE_SIZE - 1)
              ? 0
              : app_cntrl.selected_colour + 1;
      show_key_chosen_swatch();
      break;
    case VM_KEY_LEFT:
      app_cntrl.selected_colour =
          (app_cntrl.selected_colour <= 0) ? PALETTE_SIZE - 1 : app_cntrl.selected_colour - 1;
      show_key_chosen_swatch();
      break;
    case VM_KEY_DOWN:
      step_letter(1);
      break;
    case VM_KEY_UP:
      step_letter(-1);
      break;
    default:
      break;
  }
}

void vorbix_colors_pen_handler(int32_t event, int32_t x, int32_t y) {
  if (event == VM_PEN_EVENT_MOVED && !vorbix_back_button_covers(x, y)) vorbix_back_button_draw();

  const bool on_left = in_left_arrow_box(x, y);
  // Moves over an arrow fall through to the switch, so a drag can cross it; a release there steps
  // the letter instead of filling it.
  if (on_left || in_right_arrow_box(x, y)) {
    if (event == VM_PEN_EVENT_PRESSED) return;
    if (event == VM_PEN_EVENT_RELEASED) {
      step_letter(on_left ? -1 : 1);
      return;
    }
  }

  switch (event) {
    case VM_PEN_EVENT_PRESSED:
      handle_pen_press(x, y);
      break;
    case VM_PEN_EVENT_MOVED:
      handle_pen_move(x, y);
      break;
    case VM_PEN_EVENT_RELEASED:
      handle_pen_release(x, y);
      break;
    default:
      break;
  }
}
