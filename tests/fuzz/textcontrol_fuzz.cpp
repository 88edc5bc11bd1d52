// SPDX-License-Identifier: Apache-2.0
// Any bytes as a font's width table stay inside that font's glyph slots, and
// any text wrapped to any width (with or without an inline image) ends, with
// its stored lines first and only null entries after them; an empty stored
// line is one held beside the inline image.
//
// Input: byte 0 the area width (-64 ... 191), byte 1 the inline image's width
// (0: no image), byte 2 its height, byte 3 its line; then the width table up to
// the first 0xFF byte, then the text.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "host/platform/platform.h"
#include "textcontrol/mre_textcontrol.h"

namespace {

vorbix::host::Platform& platform() {
  static auto* instance = new vorbix::host::Platform(vorbix::host::Config{});
  return *instance;
}

void parse_table(std::string_view table) {
  auto* res = static_cast<FontRes*>(vm_calloc(sizeof(FontRes)));
  res->bytes = static_cast<uint8_t*>(vm_malloc(static_cast<int32_t>(table.size())));
  if (res->bytes != nullptr) memcpy(res->bytes, table.data(), table.size());
  res->size = static_cast<int32_t>(table.size());
  if (resfont[0] != nullptr) free_all_resources_of_text_font(0, -1, 0, 0);
  resfont[0] = res;
  load_font_text(0);

  // Font 1's slots follow font 0's: they must stay as they were (empty).
  if (font_chars[0][FONT_GLYPH_SLOTS - 1] != '\0' || font_chars[1][0] != '\0') std::abort();
  for (int32_t k = 0; k < FONT_GLYPH_SLOTS; ++k) {
    if (font_widths[0][k] < 0 || font_widths[0][k] > 35 || font_widths[1][k] != 0) std::abort();
  }
}

void wrap(std::string_view header, const std::string& text) {
  TextItem item{};
  if (header[1] != 0) {
    item.image_img.size = 1;
    item.image_img.property.width = static_cast<uint8_t>(header[1]);
    item.image_img.property.height = static_cast<uint8_t>(header[2]);
    item.image_line = static_cast<uint8_t>(header[3]) % 8;
  }
  const int32_t width = static_cast<uint8_t>(header[0]) - 64;
  if (mre_textcontrol_update_textparts(text.c_str(), 0, 0, 0, width, 100, 0, &item) != 0) return;
  const bool has_image = item.image_img.size != 0;
  bool ended = false;
  for (int32_t i = 0; i < item.line_count; ++i) {
    const char* line = item.text_part[i];
    if (line == nullptr) {
      ended = true;
    } else if (ended || (line[0] == '\0' && !has_image) || strchr(line, '\n') != nullptr ||
               strlen(line) > text.size()) {
      std::abort();
    }
  }
  mre_textcontrol_free_textparts(&item);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  platform();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view rest = input.substr(4);
  const std::size_t split = rest.find('\xFF');
  parse_table(rest.substr(0, split));
  // The text stops at its first NUL, as a C string does.
  const std::string text =
      split == std::string_view::npos
          ? std::string()
          : std::string(rest.substr(split + 1).data(),
                        strnlen(rest.data() + split + 1, rest.size() - split - 1));
  wrap(input.substr(0, 4), text);
  return 0;
}
