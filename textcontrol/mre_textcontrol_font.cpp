// SPDX-License-Identifier: Apache-2.0
// Loading, measuring and drawing the two bitmap fonts.
#include "textcontrol/mre_textcontrol_font.h"

#include <cstring>

#include "controls/vorbix_log.h"
#include "platform/vm.h"

// Loads two strip-and-table fonts, then measures and draws text with them. Loading must fetch the
// strips and width tables first, because parsing fills the character, width and offset arrays from
// the fetched bytes and then frees those bytes. Measuring and drawing both turn a character into a
// glyph index through the same lookup, so a measured width matches the distance the pen moves.
// Both entries name the same width table, yet each font parses its own copy into its own arrays.
const FontTableEntry font_table[FONT_COUNT] = {
    {"english_font_16.gif", "english_font_16.dat"},        // near-black glyphs
    {"english_font_16_white.gif", "english_font_16.dat"},  // white glyphs
};

FontPic* respic[FONT_COUNT];
FontRes* resfont[FONT_COUNT];
// The three tables share one index: character k of the list has its width in font_widths and its
// left edge within the strip in font_offsets.
char font_chars[FONT_COUNT][FONT_GLYPH_SLOTS];
int32_t font_widths[FONT_COUNT][FONT_GLYPH_SLOTS];
int32_t font_offsets[FONT_COUNT][FONT_GLYPH_SLOTS];

namespace {

// Set once a font's width table has been parsed: until then it measures 0.
uint8_t font_parsed[FONT_COUNT];

const char CR = 0x0D;
const char LF = 0x0A;

bool valid_font(int32_t font) {
  return font >= 0 && font < FONT_COUNT;
}

// `end` is exclusive, so it may equal FONT_COUNT. An empty range (first == end) passes, and the
// loaders then return 0 without loading anything.
bool valid_range(int32_t first, int32_t end) {
  return first >= 0 && first <= end && end <= FONT_COUNT;
}

bool font_measures(int32_t font) {
  return valid_font(font) && font_parsed[font] != 0;
}

// Measuring needs only the parsed table, while drawing needs the decoded strip as well. The buffer
// test matters because a freshly zeroed record has handle 0, which passes the sign test before any
// image has been decoded.
bool font_draws(int32_t font) {
  return font_measures(font) && respic[font] != nullptr && respic[font]->canvas_handle >= 0 &&
         respic[font]->canvas_buffer != nullptr;
}

void release_strip(int32_t font) {
  FontPic* pic = respic[font];
  if (pic == nullptr) return;
  // A record whose image was never loaded still holds handle 0 with a null buffer; without the
  // second test, canvas 0 would be released although this record does not own it.
  if (pic->canvas_handle >= 0 && pic->canvas_buffer != nullptr) {
    vm_graphic_release_canvas(pic->canvas_handle);
  }
  vm_free(pic);
  respic[font] = nullptr;
}

// Frees only the fetched record. The parsed arrays and the parsed flag stay, so the font can still
// be measured afterwards.
void release_table(int32_t font) {
  FontRes* res = resfont[font];
  if (res == nullptr) return;
  if (res->bytes != nullptr) vm_free(res->bytes);  // null once parsed
  vm_free(res);
  resfont[font] = nullptr;
}

// The glyph that drawing and measuring use for `character`, or -1 for none.
int32_t drawn_glyph(int32_t font, char character) {
  // The lookup's two negative results part ways here: -2 (a line break) yields no glyph at all,
  // while -1 (not in the font) becomes the box.
  const int32_t index = get_font_char_index(font, character);
  if (index == -2) return -1;
  return index == -1 ? MISSING_GLYPH : index;
}

// One character encodes one width from 0 to 35: '7' gives 7, 'A' gives 10 and 'Z' gives 35. Any
// other byte counts as width 0.
int32_t width_code(uint8_t code) {
  if (code >= '0' && code <= '9') return code - '0';
  if (code >= 'A' && code <= 'Z') return code - 'A' + 10;
  return 0;
}

}  // namespace

// Old strips are released and all records allocated before the first decode, so a failure midway
// leaves the later records zeroed, a state that font_draws and release_strip both recognise.
int32_t load_font_image(int32_t first, int32_t end) {
  if (!valid_range(first, end)) return -1;
  for (int32_t i = first; i < end; ++i) {
    release_strip(i);
    respic[i] = static_cast<FontPic*>(vm_calloc(sizeof(FontPic)));
    if (respic[i] == nullptr) return -3;
  }
  for (int32_t i = first; i < end; ++i) {
    const char* name = font_table[i].strip;
    int32_t size = 0;
    uint8_t* bytes = vm_load_resource(name, &size);
    respic[i]->canvas_handle = (bytes == nullptr) ? -1 : vm_graphic_load_image(bytes, size);
    if (respic[i]->canvas_handle < 0) {
      VORBIX_LOG(VORBIX_LOG_TRACE, "load canvas failed: respic[%d] - %s", static_cast<int>(i),
                 name);
      if (bytes != nullptr) vm_free(bytes);
      return -3;
    }
    VORBIX_LOG(VORBIX_LOG_INFO, "load resource : respic[%d] - %s", static_cast<int>(i), name);
    respic[i]->canvas_buffer = vm_graphic_get_canvas_buffer(respic[i]->canvas_handle);
    const vm_graphic_imgprop* property = vm_graphic_get_img_property(respic[i]->canvas_handle, 1);
    // Without a property the zeroed size stays, and get_font_height then reports 0.
    if (property != nullptr) {
      respic[i]->width = property->width;
      respic[i]->height = property->height;
    }
    vm_free(bytes);
  }
  return 0;
}

int32_t load_font_res(int32_t first, int32_t end) {
  if (!valid_range(first, end)) return -1;
  for (int32_t i = first; i < end; ++i) {
    release_table(i);
    resfont[i] = static_cast<FontRes*>(vm_calloc(sizeof(FontRes)));
    if (resfont[i] == nullptr) return -3;
  }
  for (int32_t i = first; i < end; ++i) {
    const char* name = font_table[i].widths;
    int32_t size = 0;
    uint8_t* bytes = vm_load_resource(name, &size);
    if (bytes == nullptr) {
      VORBIX_LOG(VORBIX_LOG_TRACE, "load_font_res fails :- resfont[%d] - %s", static_cast<int>(i),
                 name);
      return -3;
    }
    resfont[i]->bytes = bytes;
    resfont[i]->size = size;
  }
  return 0;
}

// Bytes before the first CR list the characters; those after it give the widths in the same order.
// A second call finds the bytes gone and leaves the arrays as they are.
int32_t load_font_text(int32_t font) {
  if (!valid_font(font) || resfont[font] == nullptr || resfont[font]->bytes == nullptr) return 0;
  FontRes* res = resfont[font];
  char* chars = font_chars[font];
  int32_t* widths = font_widths[font];
  int32_t* offsets = font_offsets[font];
  memset(chars, 0, FONT_GLYPH_SLOTS);
  memset(widths, 0, sizeof(font_widths[font]));
  memset(offsets, 0, sizeof(font_offsets[font]));

  // A table listing more characters or widths than the slots hold keeps the
  // first ones; the rest is ignored.
  int32_t cr_count = 0;
  int32_t char_count = 0;
  int32_t glyph_count = 0;
  // Parsing stops at the recorded size or at the first zero byte, whichever comes first.
  for (int32_t p = 0; p < res->size && res->bytes[p] != 0; ++p) {
    const uint8_t byte = res->bytes[p];
    if (byte == CR) {
      ++cr_count;
    } else if (byte < 0x20) {
      // LF and other control bytes carry nothing.
    } else if (cr_count == 0) {
      // The last slot stays zero, so the list is always terminated for the strchr in
      // get_font_char_index.
      if (char_count < FONT_GLYPH_SLOTS - 1) chars[char_count++] = static_cast<char>(byte);
    } else if (glyph_count < FONT_GLYPH_SLOTS) {
      const int32_t k = glyph_count++;
      widths[k] = width_code(byte);
      // Each glyph starts where the previous one ends: width codes "5A7" give widths 5, 10, 7 and
      // offsets 0, 5, 15.
      offsets[k] = (k == 0) ? 0 : offsets[k - 1] + widths[k - 1];
    }
  }
  vm_free(res->bytes);
  res->bytes = nullptr;
  res->size = 0;
  font_parsed[font] = 1;
  return 0;
}

// Stops at the first failing stage. If a strip fails on the first start, no table is parsed, so
// both fonts measure 0 as well as drawing nothing.
int32_t mre_textcontrol_first_time_init(void) {
  if (load_font_image(0, FONT_COUNT) != 0) {
    VORBIX_LOG(VORBIX_LOG_TRACE, "mre_textcontrol_first_time_init: load_font_image failed");
    return -3;
  }
  if (load_font_res(0, FONT_COUNT) != 0) {
    VORBIX_LOG(VORBIX_LOG_TRACE, "mre_textcontrol_first_time_init: load_font_res failed");
    return -3;
  }
  if (load_font_text(0) != 0 || load_font_text(1) != 0) {
    VORBIX_LOG(VORBIX_LOG_TRACE, "mre_textcontrol_first_time_init: load_font_text failed");
    return -3;
  }
  return 0;
}

int32_t get_font_char_index(int32_t font, char character) {
  if (character == CR || character == LF) return -2;
  // NUL is turned away before the search, since strchr would match the list's terminator and
  // return an index one past the last character.
  if (!valid_font(font) || character == '\0') return -1;
  // The C library's scan: the same first match, several bytes a step.
  const char* chars = font_chars[font];
  const char* found = strchr(chars, character);
  return found == nullptr ? -1 : static_cast<int32_t>(found - chars);
}

int32_t get_font_char_width(int32_t font, char character) {
  if (!font_measures(font)) return 0;
  const int32_t glyph = drawn_glyph(font, character);
  return glyph < 0 ? 0 : font_widths[font][glyph];
}

int32_t get_font_string_width(int32_t font, const char* text) {
  VORBIX_LOG(VORBIX_LOG_TRACE, "[get_font_string_width]");
  if (text == nullptr) return 0;
  int32_t width = 0;
  for (const char* p = text; *p != '\0'; ++p) width += get_font_char_width(font, *p);
  return width;
}

int32_t get_font_height(int32_t font) {
  if (!font_draws(font)) return 0;
  return respic[font]->height;
}

int32_t mre_textcontrol_draw_string_on_screen(const char* text, int32_t font, int32_t x, int32_t y,
                                              uint8_t* layer_buffer) {
  if (text == nullptr) {
    VORBIX_LOG(VORBIX_LOG_TRACE, "mre_textcontrol_draw_string_on_screen : Null string");
    return -1;
  }
  if (!font_draws(font)) return 0;
  uint8_t* strip = respic[font]->canvas_buffer;
  int32_t pen = x;
  for (const char* p = text; *p != '\0'; ++p) {
    const int32_t glyph = drawn_glyph(font, *p);
    if (glyph < 0) continue;
    // One copy per glyph, a 0-wide one included: the platform copies nothing.
    const int32_t width = font_widths[font][glyph];
    // Copies from the glyph's offset in the strip's top row; the height is the fixed line pitch,
    // not the strip's own height.
    vm_graphic_blt(layer_buffer, pen, y, strip, font_offsets[font][glyph], 0, width,
                   TEXT_LINE_HEIGHT, 1);
    pen += width;
  }
  return 0;
}

// Unlike the loaders, the last index here is included. Indices outside the font table are skipped
// and empty slots ignored, so a repeated call does nothing more.
void free_all_resources_of_text_font(int32_t first_pic, int32_t last_pic, int32_t first_res,
                                     int32_t last_res) {
  VORBIX_LOG(VORBIX_LOG_TRACE, "[free_all_resources_of_text_font]");
  for (int32_t i = first_pic; i <= last_pic; ++i) {
    if (valid_font(i)) release_strip(i);
  }
  for (int32_t i = first_res; i <= last_res; ++i) {
    if (valid_font(i)) release_table(i);
  }
}
