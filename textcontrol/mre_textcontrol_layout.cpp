// SPDX-License-Identifier: Apache-2.0
// Text layout: every item's paragraph word-wrapped into lines for the text
// area, and the argument check a build runs first.
#include <cstring>

#include "controls/vorbix_log.h"
#include "platform/vm.h"
#include "textcontrol/mre_textcontrol.h"

namespace {

const char LF = 0x0A;
const char SPACE = ' ';

// Pixels a line keeps free for the item's inline image: the image's rows are
// the lines image_line to image_line + height / 20.
int32_t line_reserve(const TextItem* item, int32_t line) {
  if (item->image_img.size == 0) return 0;
  const int64_t first = item->image_line;
  const int64_t last = first + item->image_img.property.height / TEXT_LINE_HEIGHT;
  if (line < first || line > last) return 0;
  return item->image_img.property.width + TEXT_IMAGE_GAP;
}

int32_t image_row_count(const TextItem* item) {
  if (item->image_img.size == 0) return 0;
  return item->image_img.property.height / TEXT_LINE_HEIGHT + 1;
}

// The wrapped text under construction: lines, each but the last followed by
// a line feed. Sized for the worst case up front, so it never grows.
struct Wrapped {
  char* bytes;
  int32_t used;
  int32_t capacity;
};

void append(Wrapped* out, const char* from, const char* to, bool line_feed) {
  for (const char* p = from; p < to && out->used < out->capacity; ++p) out->bytes[out->used++] = *p;
  if (line_feed && out->used < out->capacity) out->bytes[out->used++] = LF;
}

// A line ended by a line feed or a break leaves out a space at its start.
void append_broken_line(Wrapped* out, const char* from, const char* to) {
  if (from < to && *from == SPACE) ++from;
  append(out, from, to, true);
}

// The last space of the line after its first character, or null.
const char* last_inner_space(const char* line_start, const char* p) {
  for (const char* q = p - 1; q > line_start; --q) {
    if (*q == SPACE) return q;
  }
  return nullptr;
}

// Lines that an inline image holds empty, first to last; first > last: none.
struct HeldLines {
  int32_t first;
  int32_t last;
};

// Cuts the wrapped text at its line feeds into the item's array of lines.
// An empty line is counted but not stored, so the entries left over at the
// end stay null; a held line is stored empty, so the lines after it keep
// their places beside the image.
int32_t store_lines(const char* wrapped, int32_t line_count, TextItem* item, HeldLines held) {
  item->text_part = nullptr;
  if (wrapped == nullptr || line_count < 0) return 0;
  const int32_t max_entries = INT32_MAX / static_cast<int32_t>(sizeof(char*));
  char** lines = nullptr;
  if (line_count <= max_entries) {
    lines = static_cast<char**>(vm_calloc(line_count * static_cast<int32_t>(sizeof(char*))));
  }
  if (lines == nullptr) {
    VORBIX_LOG(VORBIX_LOG_TRACE, "mre_textcontrol_string_part: text_part malloc failed");
    VORBIX_LOG(VORBIX_LOG_TRACE,
               "mre_textcontrol_string_part: text_param->text_part malloc failed");
    return -4;
  }
  item->text_part = lines;

  // A line that cannot be allocated stays null.
  int32_t result = 0;
  int32_t stored = 0;
  const char* from = wrapped;
  for (int32_t index = 0; index < line_count; ++index) {
    const char* to = strchr(from, LF);
    if (to == nullptr) to = from + strlen(from);
    const int32_t size = static_cast<int32_t>(to - from);
    if (size > 0 || (held.first <= index && index <= held.last)) {
      char* copy = static_cast<char*>(vm_calloc(size + 1));
      if (copy != nullptr) {
        memcpy(copy, from, size);
        lines[stored++] = copy;
      } else {
        result = -4;
      }
    }
    if (*to == '\0') break;
    from = to + 1;
  }
  return result;
}

}  // namespace

void mre_textcontrol_param_init(TextPanelParams* params, TextPanelState* state,
                                TextItem* text_list) {
  VORBIX_LOG(VORBIX_LOG_TRACE, "mre_textcontrol_param_init:begin");
  if (params == nullptr || state == nullptr || text_list == nullptr) return;
  state->text_x = params->x + TEXT_INSET_LEFT;
  state->text_y = params->y + TEXT_INSET_TOP;
  state->text_width = params->width - TEXT_INSET_LEFT - TEXT_INSET_RIGHT;
  state->text_height = params->height - TEXT_INSET_TOP;
  for (int32_t i = 0; i < params->text_total_number; ++i) {
    mre_textcontrol_update_textparts(text_list[i].text, 0, state->text_x, state->text_y,
                                     state->text_width, state->text_height, params->font,
                                     &text_list[i]);
  }
  VORBIX_LOG(VORBIX_LOG_TRACE, "mre_textcontrol_param_init: end");
}

int32_t mre_textcontrol_update_textparts(const char* text, int32_t start, int32_t area_x,
                                         int32_t area_y, int32_t area_width, int32_t area_height,
                                         int32_t font, TextItem* item) {
  // Of the area only its width shapes the lines.
  (void)area_x;
  (void)area_y;
  (void)area_height;
  VORBIX_LOG(VORBIX_LOG_TRACE, "mre_textcontrol_update_textparts :begin");
  if (text == nullptr || item == nullptr) {
    VORBIX_LOG(VORBIX_LOG_TRACE, "mre_textcontrol_update_textparts: string NULL");
    return -1;
  }
  const int32_t length = static_cast<int32_t>(strlen(text));
  if (start < 0 || start > length) start = length;
  const int32_t remaining = length - start;

  // The walk reads a copy of its own: the item's text belongs to the host.
  char* copy = static_cast<char*>(vm_malloc(length + 1));
  if (copy == nullptr) return -4;
  memcpy(copy, text, length + 1);

  // Every line takes at least one character, except lines beside an inline
  // image that leaves no room, so this bounds the lines and their line feeds.
  const int32_t max_lines = remaining + image_row_count(item) + 1;
  Wrapped out = {nullptr, 0, remaining + max_lines};
  out.bytes = static_cast<char*>(vm_malloc(out.capacity + 1));
  if (out.bytes == nullptr) {
    vm_free(copy);
    return -4;
  }

  // Lines beside the image that cannot take their first character stay empty
  // in their place; they run from `held.first` to the image's last row.
  HeldLines held = {-1, -2};
  const char* s = copy + start;
  const char* p = s;
  int32_t width = 0;
  int32_t line = 0;
  while (*p != '\0') {
    const char c = *p;
    if (c == LF) {
      append_broken_line(&out, s, p);
      ++line;
      width = 0;
      s = p = p + 1;
      continue;
    }
    width += get_font_char_width(font, c);
    const int32_t reserve = line_reserve(item, line);
    // A line not beside an image always takes its first character, so an
    // area narrower than one glyph still moves on through the text.
    if (width <= area_width - reserve || (p == s && reserve == 0)) {
      ++p;
      continue;
    }
    const char* end = p;
    const char* next = p;
    if (c != SPACE) {
      const char* space = last_inner_space(s, p);
      if (space != nullptr) {
        end = space;
        next = space + 1;
      }
    }
    const int32_t used_before = out.used;
    append_broken_line(&out, s, end);
    if (reserve > 0 && out.used == used_before + 1) {
      if (held.first < 0) held.first = line;
      held.last = line;
    }
    ++line;
    width = 0;
    s = p = next;
  }
  if (p > s) {
    append(&out, s, p, false);
    ++line;
  }
  out.bytes[out.used] = '\0';
  vm_free(copy);

  item->line_count = line;
  const int32_t result = store_lines(out.bytes, line, item, held);
  vm_free(out.bytes);
  VORBIX_LOG(VORBIX_LOG_TRACE, "mre_textcontrol_update_textparts : end");
  return result;
}

int32_t mre_textcontrol_string_part(const char* wrapped, int32_t line_count, TextItem* item) {
  return store_lines(wrapped, line_count, item, HeldLines{-1, -2});
}

void mre_textcontrol_free_textparts(TextItem* item) {
  if (item == nullptr) return;
  if (item->text_part != nullptr) {
    for (int32_t i = 0; i < item->line_count; ++i) {
      if (item->text_part[i] != nullptr) vm_free(item->text_part[i]);
    }
    vm_free(item->text_part);
  }
  item->text_part = nullptr;
  item->line_count = 0;
}

int32_t mre_textcontrol_check_param(TextItem* text_list, TextPanelParams* params,
                                    TextPanelState* state, int32_t layer, uint8_t* layer_buffer) {
  if (layer < 0) {
    VORBIX_LOG(VORBIX_LOG_TRACE, "mre_textcontrol_check_param : Invalid layer");
    return -1;
  }
  if (layer_buffer == nullptr || text_list == nullptr || params == nullptr || state == nullptr) {
    VORBIX_LOG(VORBIX_LOG_TRACE, "mre_textcontrol_check_param : null pointer");
    return -1;
  }
  if (params->text_total_number <= 0) {
    VORBIX_LOG(VORBIX_LOG_TRACE, "mre_textcontrol_check_param :text_total_number invalid(%d)",
               static_cast<int>(params->text_total_number));
    return -1;
  }
  for (int32_t i = 0; i < params->text_total_number; ++i) {
    if (text_list[i].text == nullptr) {
      VORBIX_LOG(VORBIX_LOG_TRACE, "mre_textcontrol_check_param :text_list[%d] null pointer",
                 static_cast<int>(i));
      return -1;
    }
  }
  return 0;
}
