#include "host/platform/canvas.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "host/platform/gif_decoder.h"
#include "host/platform/heap.h"
#include "host/platform/jpeg_decoder.h"
#include "host/platform/picture_cache.h"

namespace vorbix::host {

std::unique_ptr<Canvas> Canvas::decode(Heap& heap, std::span<const uint8_t> bytes,
                                       PictureCache* cache) {
  std::unique_ptr<Canvas> canvas(new Canvas(heap));
  std::optional<DecodedPicture> picture;
  if (const PictureCache::Entry* kept = cache ? cache->find(bytes) : nullptr) {
    // The same single request to the heap a decode makes, so its numbering
    // and its faults are the game's as before.
    uint16_t* out = canvas->reserve(kept->width, kept->height,
                                    static_cast<int>(kept->picture.delays_cs.size()));
    if (out == nullptr) return nullptr;
    std::memcpy(out, kept->pixels.data(), kept->pixels.size() * sizeof(uint16_t));
    picture = kept->picture;
  } else {
    const ReservePixels reserve = [&canvas](int w, int h, int frames) {
      return canvas->reserve(w, h, frames);
    };
    if (looks_like_jpeg(bytes)) {
      picture = decode_jpeg(bytes, reserve);
    } else if (looks_like_gif(bytes)) {
      picture = decode_gif(bytes, reserve);
    }
    if (!picture) return nullptr;  // the destructor gives back what was charged
    if (cache) cache->keep(bytes, canvas->width_, canvas->height_, canvas->pixels_.get(), *picture);
  }

  const auto area = static_cast<std::size_t>(canvas->width_) * canvas->height_;
  const auto frames = picture->delays_cs.size();
  for (std::size_t i = 0; i < frames; ++i) {
    canvas->frames_.push_back(Surface{canvas->pixels_.get() + area * i, canvas->width_,
                                      canvas->height_, picture->transparent, false});
    // Every frame is the whole picture as shown at that moment, so each one
    // sits at 0, 0 and has the picture's size.
    vm_graphic_imgprop property{};
    property.frame_count = static_cast<uint16_t>(std::min<std::size_t>(frames, 0xFFFF));
    property.width = static_cast<uint16_t>(canvas->width_);
    property.height = static_cast<uint16_t>(canvas->height_);
    property.delay_cs = picture->delays_cs[i];
    property.transparent_colour = picture->transparent;
    canvas->properties_.push_back(property);
  }
  return canvas;
}

Canvas::~Canvas() {
  if (charge_ != 0) heap_.discharge(charge_);
}

uint16_t* Canvas::reserve(int width, int height, int frames) {
  const auto bytes = picture_bytes(width, height, frames);
  if (pixels_ || !bytes) return nullptr;
  charge_ = heap_.charge(*bytes, [width, height, frames] {
    return "picture " + std::to_string(width) + "x" + std::to_string(height) + ", " +
           std::to_string(frames) + (frames == 1 ? " frame" : " frames");
  });
  if (charge_ == 0) return nullptr;
  pixels_.reset(new uint16_t[*bytes / sizeof(uint16_t)]);  // uninitialised: every decoder fills it
  width_ = width;
  height_ = height;
  return pixels_.get();
}

}  // namespace vorbix::host
