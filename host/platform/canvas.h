// SPDX-License-Identifier: Apache-2.0
// A decoded picture: its size, all its frames and its transparent key. The
// pixels count against the application heap, as a handset's canvas would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "host/platform/surface.h"
#include "platform/vm.h"

namespace vorbix::host {

class Heap;
class PictureCache;

class Canvas {
 public:
  // Null when the bytes are not a JPEG or GIF the host can decode, or when
  // the heap cannot take the decoded pixels. With a cache, a picture found
  // there is copied out instead of decoded, with the same charge to the
  // heap, and one decoded is kept there.
  static std::unique_ptr<Canvas> decode(Heap& heap, std::span<const uint8_t> bytes,
                                        PictureCache* cache = nullptr);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int frame_count() const { return static_cast<int>(frames_.size()); }
  // Frames are numbered from 1; frame n's pixels follow frame n - 1's.
  Surface& frame(int n) { return frames_[static_cast<std::size_t>(n - 1)]; }
  const vm_graphic_imgprop& property(int n) const {
    return properties_[static_cast<std::size_t>(n - 1)];
  }

 private:
  explicit Canvas(Heap& heap) : heap_(heap) {}
  uint16_t* reserve(int width, int height, int frames);

  Heap& heap_;
  uint64_t charge_ = 0;  // the heap's number for the pixels, 0 before
  std::unique_ptr<uint16_t[]> pixels_;
  int width_ = 0;
  int height_ = 0;
  std::vector<Surface> frames_;
  std::vector<vm_graphic_imgprop> properties_;
};

}  // namespace vorbix::host
