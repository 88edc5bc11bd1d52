/*
 * Measures and draws text in a bitmap font. Both paths pick characters through glyph(), so a
 * measured string and a drawn one advance by the same amounts.
 */
#include "host/platform/text.h"

#include "host/platform/graphics.h"
#include "host/platform/platform_font.h"

namespace vorbix::host {

Text::Text(Graphics& graphics) : graphics_(graphics) {}

void Text::set_font_size(int32_t size) {
  if (size >= 1 && size <= kPlatformFontCount) size_ = size;
}

const PlatformFont& Text::font() const {
  // Sizes count from 1 and the table from 0, so size 2 reads entry 1; set_font_size ignores values
  // that would index past the end.
  return kPlatformFonts[size_ - 1];
}

int32_t Text::line_height() const {
  return font().height;
}

const PlatformGlyph& Text::glyph(uint16_t character) const {
  const bool printable = character >= kPlatformFirstChar && character <= kPlatformLastChar;
  return font().glyphs[printable ? character - kPlatformFirstChar : kPlatformBoxGlyph];
}

int32_t Text::character_width(uint16_t character) const {
  return glyph(character).advance;
}

int32_t Text::string_width(const uint16_t* text) const {
  int32_t width = 0;
  for (; text && *text; ++text) width += character_width(*text);
  return width;
}

void Text::textout(uint8_t* buffer, int32_t x, int32_t y, const uint16_t* text, int32_t length,
                   uint16_t colour) {
  Surface* surface = graphics_.find_surface(buffer);
  if (!surface || !text) return;
  const ClipRect clip = graphics_.clip_for(*surface);
  const PlatformFont& f = font();
  // 64-bit pen arithmetic: any int32 position and length stay well defined.
  int64_t pen = x;
  for (int32_t i = 0; i < length && text[i]; ++i) {
    const PlatformGlyph& g = glyph(text[i]);
    for (int32_t row = 0; row < f.height; ++row) {
      const int64_t py = int64_t{y} + row;
      // Skipped before a pointer into the row is formed, so y may lie far outside the buffer.
      if (py < clip.y1 || py > clip.y2) continue;
      uint16_t* line = surface->pixels + py * surface->width;
      // Bit 0 is the leftmost pixel. Bits 101 paint columns 0 and 2, and the loop ends when no set
      // bit is left.
      for (uint32_t bits = f.rows[g.first_row + row], bit = 0; bits; bits >>= 1, ++bit) {
        const int64_t px = pen + g.left + bit;
        if ((bits & 1) && px >= clip.x1 && px <= clip.x2) line[px] = colour;
      }
    }
    pen += g.advance;
  }
}

}  // namespace vorbix::host
