// SPDX-License-Identifier: Apache-2.0
// The platform's own font: a proportional bitmap font compiled into the
// host, so text looks the same on every machine.
#pragma once

#include <cstdint>

namespace vorbix::host {

class Graphics;
struct PlatformFont;
struct PlatformGlyph;

class Text {
 public:
  explicit Text(Graphics& graphics);

  // 1 small, 2 medium (about 16 pixels a line), 3 large; other values keep
  // the current size.
  void set_font_size(int32_t size);
  int32_t font_size() const { return size_; }
  int32_t line_height() const;

  // Characters outside 0x20..0x7E measure and draw as the font's box.
  int32_t character_width(uint16_t character) const;
  // The width of a NUL-terminated text; 0 for null.
  int32_t string_width(const uint16_t* text) const;
  // Draws up to `length` characters (fewer if a NUL comes first) with the
  // top-left corner of the first at (x, y), in `colour`, clipped to the
  // buffer and the clip in force. An unknown buffer draws nothing.
  void textout(uint8_t* buffer, int32_t x, int32_t y, const uint16_t* text, int32_t length,
               uint16_t colour);

 private:
  const PlatformFont& font() const;
  const PlatformGlyph& glyph(uint16_t character) const;

  Graphics& graphics_;
  int32_t size_ = 2;
};

}  // namespace vorbix::host
