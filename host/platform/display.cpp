/*
 * Keeps the layers in numbered slots and composes chosen ones into a single screen buffer. A
 * handle is an index into the slots, and an empty slot is a null pointer waiting to be used again.
 * Flushing checks the whole list of handles first, clears the screen if the first layer leaves
 * some of it visible, then copies the layers in list order, so later ones cover earlier ones.
 */
#include "host/platform/display.h"

#include <algorithm>
#include <cstring>

#include "host/platform/pixel_rows.h"

namespace vorbix::host {

Display::Display() : screen_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight, 0) {}

int32_t Display::create_layer(int32_t x, int32_t y, int32_t width, int32_t height,
                              int32_t transparent) {
  if (width <= 0 || height <= 0 || width > kMaxLayerSide || height > kMaxLayerSide) return -1;
  if (transparent < -1 || transparent > 0xFFFF) return -1;
  // Counted only once the arguments have passed, so a call with a bad size or colour does not use
  // up the armed fault.
  if (refusal_.fires()) return -1;
  auto free_slot = std::find(slots_.begin(), slots_.end(), nullptr);
  if (free_slot == slots_.end()) {
    if (slots_.size() >= kMaxLayers) return -1;
    free_slot = slots_.insert(slots_.end(), nullptr);
  }
  auto layer = std::make_unique<Layer>();
  layer->x = x;
  layer->y = y;
  const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  // make_unique zeroes the array, which is what makes a new layer black.
  layer->pixels = std::make_unique<uint16_t[]>(count);
  layer->surface = Surface{layer->pixels.get(), width, height, transparent, true};
  *free_slot = std::move(layer);
  return static_cast<int32_t>(free_slot - slots_.begin());
}

Layer* Display::find(int32_t handle) {
  if (handle < 0 || static_cast<std::size_t>(handle) >= slots_.size()) return nullptr;
  return slots_[static_cast<std::size_t>(handle)].get();
}

const Layer* Display::find(int32_t handle) const {
  return const_cast<Display*>(this)->find(handle);
}

bool Display::remove(int32_t handle) {
  if (find(handle) == nullptr) return false;
  // The slot is emptied, not erased: erasing it would shift the later layers and change their
  // handles.
  slots_[static_cast<std::size_t>(handle)].reset();
  return true;
}

int Display::layer_count() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(),
                                        [](const auto& slot) { return slot != nullptr; }));
}

bool Display::flush(std::span<const int32_t> handles) {
  if (handles.empty()) return false;
  // All handles are checked before the first pixel changes, so a refused list leaves the screen as
  // it was.
  for (int32_t handle : handles) {
    if (find(handle) == nullptr) return false;
  }
  // An opaque first layer over the whole screen hides the black.
  if (!covers_screen(*find(handles.front()))) std::fill(screen_.begin(), screen_.end(), 0);
  for (int32_t handle : handles) compose(*find(handle));
  ++flushes_;
  return true;
}

bool Display::covers_screen(const Layer& layer) {
  const Surface& s = layer.surface;
  return s.transparent < 0 && layer.x <= 0 && layer.y <= 0 &&
         int64_t{layer.x} + s.width >= kScreenWidth && int64_t{layer.y} + s.height >= kScreenHeight;
}

void Display::compose(const Layer& layer) {
  const Surface& s = layer.surface;
  // 64-bit so that layers placed near the int32 limits cannot overflow.
  const int64_t left = std::max<int64_t>(0, layer.x);
  const int64_t top = std::max<int64_t>(0, layer.y);
  const int64_t right = std::min<int64_t>(kScreenWidth, int64_t{layer.x} + s.width);
  const int64_t bottom = std::min<int64_t>(kScreenHeight, int64_t{layer.y} + s.height);
  if (left >= right || top >= bottom) return;
  const auto span = static_cast<std::size_t>(right - left);
  // A span of 240 from a layer 240 wide is only possible at x = 0, so no column offset is needed.
  if (s.transparent < 0 && span == kScreenWidth && s.width == kScreenWidth) {
    // Rows follow each other on both sides: one copy.
    std::memcpy(screen_.data() + top * kScreenWidth, s.pixels + (top - layer.y) * s.width,
                static_cast<std::size_t>(bottom - top) * span * sizeof(uint16_t));
    return;
  }
  for (int64_t sy = top; sy < bottom; ++sy) {
    // A layer at x = -10 has left = 0, so its copy starts at its own column 10.
    const uint16_t* from = s.pixels + (sy - layer.y) * s.width + (left - layer.x);
    uint16_t* to = screen_.data() + sy * kScreenWidth + left;
    if (s.transparent < 0) {
      std::memcpy(to, from, span * sizeof(uint16_t));
      continue;
    }
    copy_keyed(to, from, span, static_cast<uint16_t>(s.transparent));
  }
}

}  // namespace vorbix::host
