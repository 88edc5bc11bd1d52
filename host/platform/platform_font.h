// SPDX-License-Identifier: Apache-2.0
// The platform's own font as compiled-in data: DejaVu Sans Bold rendered
// 1-bit by tools/assets/generate.py at three sizes, ASCII 0x20..0x7E plus a
// box for every other character.
#pragma once

#include <cstdint>

namespace vorbix::host {

struct PlatformGlyph {
  uint8_t advance;     // pen movement, pixels
  int8_t left;         // x of bit 0 of each row, from the pen
  uint16_t first_row;  // index of the glyph's top row in the font's rows
};

struct PlatformFont {
  int32_t height;  // rows of every glyph: the line height
  const PlatformGlyph* glyphs;
  const uint32_t* rows;  // bit i set: pixel at left + i is inked
};

inline constexpr int32_t kPlatformFontCount = 3;  // sizes 1 (small) .. 3 (large)
inline constexpr uint16_t kPlatformFirstChar = 0x20;
inline constexpr uint16_t kPlatformLastChar = 0x7E;
inline constexpr int32_t kPlatformBoxGlyph = kPlatformLastChar - kPlatformFirstChar + 1;

extern const PlatformFont kPlatformFonts[kPlatformFontCount];

}  // namespace vorbix::host
