/*
 * Turns a panel description into the records the mre_textcontrol functions work on and passes
 * input to them. The constructor copies the geometry and colours, then loads each named picture,
 * and build lays the items out and draws them. build, key and pen hand the control the same items,
 * parameters and state, so what build sets up is what key and pen go on with. Loaded resources and
 * canvases are listed as they are made, and release gives them back from the destructor or after a
 * failed construction.
 */
#include "host/headless/panel_view.h"

#include <stdexcept>

#include "platform/vm.h"

namespace vorbix::headless {

// Remembers the platform that is current now, because the resources and canvases loaded below come
// from it; release compares against this pointer before it frees them.
PanelView::PanelView(const PanelDescription& description) : platform_(&host::Platform::current()) {
  params_.x = description.x;
  params_.y = description.y;
  params_.width = description.width;
  params_.height = description.height;
  // The control receives the items as a bare pointer, so their number has to reach it through this
  // parameter.
  params_.text_total_number = static_cast<int32_t>(description.items.size());
  params_.mode = description.mode;
  params_.page_height = description.page_height;
  params_.separator_color = description.separator_color;
  params_.prev_arrow_x = description.prev_arrow.x;
  params_.prev_arrow_y = description.prev_arrow.y;
  params_.next_arrow_x = description.next_arrow.x;
  params_.next_arrow_y = description.next_arrow.y;
  params_.font = description.font;
  params_.thumb_color = description.thumb_color;
  params_.background_color = description.background_color;

  // The items point into texts_, so it is filled completely first.
  for (const PanelItemDescription& item : description.items) texts_.push_back(item.text);
  // Sized once and value-initialised, so release can walk all the items even when a picture fails
  // before the later ones are filled.
  items_.resize(description.items.size());
  // A constructor that throws never gets its destructor run, so whatever was loaded before the
  // failure has to be given back here.
  try {
    attach(description.prev_arrow.name, params_.prev_arrow_img);
    attach(description.next_arrow.name, params_.next_arrow_img);
    attach(description.background_image, params_.background_img);
    for (std::size_t i = 0; i < items_.size(); ++i) {
      const PanelItemDescription& from = description.items[i];
      TextItem& item = items_[i];
      // A short std::string may keep its characters inside the object itself, so growing texts_
      // after this point could leave the pointer dangling.
      item.text = texts_[i].c_str();
      item.background_color = from.background_color;
      item.image_align = from.image_align;
      item.image_line = from.image_line;
      decode(from.tile, item.tile_img, item.tile_pixels);
      decode(from.image, item.image_img, item.image_pixels);
    }
  } catch (...) {
    release();
    throw;
  }
}

PanelView::~PanelView() {
  release();
}

int PanelView::build(int32_t layer, uint8_t* layer_buffer) {
  // Drops the lines of an earlier layout first, so build can be called again on the same view.
  for (TextItem& item : items_) mre_textcontrol_free_textparts(&item);
  mre_textcontrol_param_init(&params_, &state_, items_.data());
  return mre_textcontrol_build_screen(items_.data(), &params_, &state_, layer, layer_buffer);
}

void PanelView::key(int32_t layer, uint8_t* layer_buffer, int32_t event, int32_t keycode) {
  mre_textcontrol_key_handler(items_.data(), &params_, &state_, layer, layer_buffer, event,
                              keycode);
}

void PanelView::pen(int32_t layer, uint8_t* layer_buffer, int32_t event, int32_t x, int32_t y) {
  mre_textcontrol_pen_handler(items_.data(), &params_, &state_, layer, layer_buffer, event, x, y);
}

uint8_t* PanelView::fetch(const std::string& name, int32_t* size) {
  uint8_t* bytes = vm_load_resource(name.c_str(), size);
  if (bytes == nullptr) throw std::runtime_error("the package has no resource \"" + name + "\"");
  // Listed at once, so a later throw still frees it. A name used twice is loaded twice, and each
  // copy has its own entry here.
  resources_.push_back(bytes);
  return bytes;
}

// A picture the control decodes itself each time it draws it.
void PanelView::attach(const std::string& name, ImageResourceEx& record) {
  if (name.empty()) return;
  record.res = fetch(name, &record.size);
}

// A picture the control reads as decoded pixels, with its size in the property part.
void PanelView::decode(const std::string& name, ImageResourceEx& record, uint8_t*& pixels) {
  if (name.empty()) return;
  int32_t size = 0;
  uint8_t* bytes = fetch(name, &size);
  const int32_t canvas = vm_graphic_load_image(bytes, size);
  if (canvas < 0) throw std::runtime_error("cannot decode the picture \"" + name + "\"");
  // Listed before the property check, so the throw below does not leak the canvas.
  canvases_.push_back(canvas);
  const vm_graphic_imgprop* property = vm_graphic_get_img_property(canvas, 1);
  if (property == nullptr) throw std::runtime_error("no frame in the picture \"" + name + "\"");
  record.res = bytes;
  record.size = size;
  record.property = *property;
  // This points into the canvas's own buffer, so the canvas must stay alive as long as the item
  // and is not released here.
  pixels = vm_graphic_get_canvas_buffer(canvas);
}

// Clearing both lists at the end means a second call finds no canvas or resource to free twice.
void PanelView::release() {
  // After the run's platform has gone there is nothing left to give back.
  if (!host::Platform::exists() || &host::Platform::current() != platform_) return;
  for (TextItem& item : items_) mre_textcontrol_free_textparts(&item);
  mre_textcontrol_free_arrow_rects(&state_);
  for (int32_t canvas : canvases_) vm_graphic_release_canvas(canvas);
  for (uint8_t* bytes : resources_) vm_free(bytes);
  canvases_.clear();
  resources_.clear();
}

}  // namespace vorbix::headless
