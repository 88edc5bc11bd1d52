// SPDX-License-Identifier: Apache-2.0
// Panel description files: a small text format naming a text panel's
// rectangle, mode, font, colours, images and items (docs/text-panel.md).
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vorbix::headless {

// A package picture placed at a point (the mode 1 arrows).
struct PanelPicture {
  std::string name;  // empty: none
  int32_t x = 0;
  int32_t y = 0;
};

struct PanelItemDescription {
  std::string text;  // escapes already decoded
  uint16_t background_color = 0;
  std::string tile;   // package picture repeated behind the item; empty: none
  std::string image;  // inline package picture; empty: none
  uint8_t image_align = 1;
  int32_t image_line = 0;
};

struct PanelDescription {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  uint8_t mode = 0;
  int32_t page_height = 0;
  int32_t font = 0;
  uint16_t background_color = 0;
  uint16_t separator_color = 0;
  uint16_t thumb_color = 0;
  std::string background_image;  // empty: none
  PanelPicture prev_arrow;
  PanelPicture next_arrow;
  std::vector<PanelItemDescription> items;
};

// "FILE:LINE: why" for a line the format does not allow.
class PanelFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// `file` names the text in messages. Throws PanelFileError.
PanelDescription parse_panel_description(std::string_view text, const std::string& file);
PanelDescription read_panel_file(const std::filesystem::path& file);

}  // namespace vorbix::headless
