#include "controls/floating_images_control.h"

#include <cstring>

#include "controls/vorbix_log.h"

namespace {

static_assert(sizeof(vm_graphic_imgprop) == 20, "the platform's frame record is 20 bytes");

// Decodes the picture, copies the rectangle of frame 1 and releases the
// decode again: nothing decoded outlives the call. `property` receives the
// frame record; false when the bytes cannot be decoded (nothing drawn).
bool draw_frame(uint8_t* dst, int32_t x, int32_t y, uint8_t* bytes, int32_t size, int32_t src_x,
                int32_t src_y, int32_t width, int32_t height, vm_graphic_imgprop* property) {
  // A missing or empty resource never reaches the decoder.
  if (bytes == nullptr || size <= 0) return false;
  const int32_t canvas = vm_graphic_load_image(bytes, size);
  if (canvas < 0) return false;
  uint8_t* source = vm_graphic_get_canvas_buffer(canvas);
  const vm_graphic_imgprop* frame = vm_graphic_get_img_property(canvas, 1);
  if (source == nullptr || frame == nullptr) {
    vm_graphic_release_canvas(canvas);
    return false;
  }
  memcpy(property, frame, sizeof *property);
  if (width == 0) width = property->width;
  if (height == 0) height = property->height;
  vm_graphic_blt(dst, x, y, source, src_x, src_y, width, height, 1);
  vm_graphic_release_canvas(canvas);
  return true;
}

}  // namespace

int32_t mre_blt_image(uint8_t* dst, int32_t x, int32_t y, const ImageResource* image, int32_t src_x,
                      int32_t src_y, int32_t width, int32_t height) {
  vm_graphic_imgprop property;
  if (image == nullptr ||
      !draw_frame(dst, x, y, image->res, image->size, src_x, src_y, width, height, &property)) {
    VORBIX_LOG(VORBIX_LOG_TRACE, "mre_blt_image: failed");
    return -5;
  }
  return 0;
}

int32_t mre_textcontrol_built_image(uint8_t* dst, int32_t x, int32_t y, ImageResourceEx* image,
                                    int32_t src_x, int32_t src_y, int32_t width, int32_t height) {
  // Decoded into a local record first, so a failed draw leaves the
  // record's property as it was.
  vm_graphic_imgprop property;
  if (image == nullptr ||
      !draw_frame(dst, x, y, image->res, image->size, src_x, src_y, width, height, &property)) {
    VORBIX_LOG(VORBIX_LOG_TRACE, "mre_textcontrol_built_image: failed");
    return 0;
  }
  image->property = property;
  return 1;
}
