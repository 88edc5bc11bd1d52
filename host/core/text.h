// The platform's own font: a proportional bitmap font compiled into the
// host, so text looks the same on every machine.
#pragma once

#include <cstdint>

namespace vorbix::host {

class Graphics;

class Text {
 public:
  explicit Text(Graphics& graphics);

  void set_font_size(int32_t size);
  int32_t character_width(uint16_t character) const;
  int32_t string_width(const uint16_t* text) const;
  void textout(uint8_t* buffer, int32_t x, int32_t y, const uint16_t* text, int32_t length,
               uint16_t colour);

 private:
  Graphics& graphics_;
  int32_t size_ = 2;
};

}  // namespace vorbix::host
