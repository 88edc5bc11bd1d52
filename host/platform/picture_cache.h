// SPDX-License-Identifier: Apache-2.0
// Decoded pictures kept between loads. A game redraws a screen by decoding
// the same pictures again (a handset's platform gives it nothing else), and
// on a 208 MHz core one full-screen JPEG is tens of milliseconds; the
// platform keeps the pixels instead and copies them out on the next load of
// the same bytes. The game cannot tell: it still gets a canvas of its own,
// charged to its heap as before.
//
// Keyed by the picture's bytes themselves (length, then content), so a
// changed buffer or a file with the same name and other bytes never finds a
// stale picture. Bounded: the bytes kept (pixels, the key's copy and the
// entry's bookkeeping) never pass the budget, and an animation is never
// kept; when a new picture needs room, the one used least often goes first,
// the least recently used among equals, so a background drawn on every
// screen outlives pictures seen once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <span>
#include <vector>

#include "host/platform/picture.h"

namespace vorbix::host {

class PictureCache {
 public:
  struct Entry {
    std::vector<uint8_t> bytes;  // the key: the encoded picture
    int width = 0;
    int height = 0;
    std::vector<uint16_t> pixels;  // every frame, one after another
    DecodedPicture picture;        // a delay for each frame
    uint64_t uses = 0;
    std::size_t cost = 0;  // what it counts against the budget
  };

  // 0 keeps nothing.
  explicit PictureCache(std::size_t budget) : budget_(budget) {}

  // The picture decoded from exactly these bytes, or null.
  const Entry* find(std::span<const uint8_t> bytes);
  // Keeps a copy of a decode, making room by dropping others; an animation
  // or a picture larger than the whole budget is not kept.
  void keep(std::span<const uint8_t> bytes, int width, int height, const uint16_t* pixels,
            const DecodedPicture& picture);

  std::size_t budget() const { return budget_; }
  std::size_t in_use() const { return in_use_; }
  std::size_t peak() const { return peak_; }
  std::size_t count() const { return entries_.size(); }
  uint64_t hits() const { return hits_; }

 private:
  std::size_t budget_;
  std::size_t in_use_ = 0;
  std::size_t peak_ = 0;
  uint64_t hits_ = 0;
  std::list<Entry> entries_;  // most recently used first
};

}  // namespace vorbix::host
