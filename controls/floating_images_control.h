// SPDX-License-Identifier: Apache-2.0
// Drawing a picture resource, whole or a rectangle of it, into a layer buffer.
#ifndef VORBIX_CONTROLS_FLOATING_IMAGES_CONTROL_H
#define VORBIX_CONTROLS_FLOATING_IMAGES_CONTROL_H

#include <cstdint>

#include "platform/vm.h"

// One fetched resource: the bytes the platform handed out, and their length.
struct ImageResource {
  uint8_t* res;  // null when not loaded
  int32_t size;
};

// A resource that also remembers the frame properties of its last draw.
struct ImageResourceEx {
  uint8_t* res;
  int32_t size;
  vm_graphic_imgprop property;  // zero until the first successful draw
};

// Decodes `image`, copies its rectangle (src_x, src_y, width, height) to
// (x, y) of `dst` and releases the decode. A width or height of 0 stands for
// the picture's own. -5 when the picture cannot be decoded.
int32_t mre_blt_image(uint8_t* dst, int32_t x, int32_t y, const ImageResource* image, int32_t src_x,
                      int32_t src_y, int32_t width, int32_t height);

// The same for an ImageResourceEx, whose property it fills in.
// 0 when the picture cannot be decoded.
int32_t mre_textcontrol_built_image(uint8_t* dst, int32_t x, int32_t y, ImageResourceEx* image,
                                    int32_t src_x, int32_t src_y, int32_t width, int32_t height);

#endif  // VORBIX_CONTROLS_FLOATING_IMAGES_CONTROL_H
