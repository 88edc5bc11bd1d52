// SPDX-License-Identifier: Apache-2.0
// The text calls: thin shims onto the current Platform's font, each traced
// in one line when tracing is on.
#include <cstdint>
#include <string>

#include "host/platform/platform_pieces.h"
#include "platform/vm.h"

using vorbix::host::Platform;

namespace {

Platform& host() {
  return Platform::current();
}
vorbix::host::PlatformPieces& pieces() {
  return pieces_of(Platform::current());
}

// Printable ASCII of a UCS-2 text for trace lines; anything else as '?'.
std::string narrow(const uint16_t* text, int32_t length) {
  std::string out;
  // Ends at a NUL, at `length` or after 80 characters, whichever comes first; null gives an empty
  // string.
  for (int32_t i = 0; text && i < length && text[i] && out.size() < 80; ++i) {
    out += text[i] >= 0x20 && text[i] <= 0x7E ? static_cast<char>(text[i]) : '?';
  }
  return out;
}

}  // namespace

extern "C" {

void vm_font_set_font_size(int32_t size) {
  host().trace("vm_font_set_font_size(%d)", size);
  pieces().text.set_font_size(size);
}

int32_t vm_gb2312_to_ucs2(uint16_t* dst, int32_t dst_bytes, const char* src) {
  int32_t result = -1;
  // An odd byte is dropped: 7 bytes make 3 units, which is two characters and the terminator.
  const int32_t room = dst_bytes / 2;  // UCS-2 units that fit, terminator included
  if (dst && src && room > 0) {
    int32_t n = 0;
    for (; src[n] && n < room - 1; ++n) {
      const auto byte = static_cast<unsigned char>(src[n]);
      // Works byte by byte, so a two-byte GB2312 character becomes two question marks. The
      // unsigned cast makes the comparison with 0x80 hold where char is signed.
      dst[n] = byte < 0x80 ? byte : u'?';
    }
    dst[n] = 0;
    // Text left over means it was cut: "abcd" into 6 bytes stores "ab" and a NUL, and returns -1.
    result = src[n] ? -1 : 0;
  }
  if (host().tracing()) {
    host().trace("vm_gb2312_to_ucs2(%d, \"%.40s\") -> %d", dst_bytes, src ? src : "(null)", result);
  }
  return result;
}

int32_t vm_wstrlen(const uint16_t* text) {
  int32_t n = 0;
  while (text && text[n]) ++n;
  host().trace("vm_wstrlen -> %d", n);
  return n;
}

int32_t vm_graphic_get_character_width(uint16_t character) {
  const int32_t width = pieces().text.character_width(character);
  host().trace("vm_graphic_get_character_width(0x%04X) -> %d", character, width);
  return width;
}

int32_t vm_graphic_get_string_width(const uint16_t* text) {
  const int32_t width = pieces().text.string_width(text);
  if (host().tracing()) {
    // The text is NUL-terminated and comes without a length, so INT32_MAX leaves the NUL or the
    // 80-character cap to stop narrow().
    host().trace("vm_graphic_get_string_width(\"%s\") -> %d", narrow(text, INT32_MAX).c_str(),
                 width);
  }
  return width;
}

void vm_graphic_textout(uint8_t* buffer, int32_t x, int32_t y, const uint16_t* text, int32_t length,
                        uint16_t colour) {
  // The test spares building two strings per call when nothing is traced; the line is written
  // before the drawing.
  if (host().tracing()) {
    host().trace("vm_graphic_textout(%s, %d, %d, \"%s\", %d, 0x%04X)",
                 pieces().graphics.describe(buffer).c_str(), x, y, narrow(text, length).c_str(),
                 length, colour);
  }
  pieces().text.textout(buffer, x, y, text, length, colour);
}

}  // extern "C"
