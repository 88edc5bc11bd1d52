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
// stale picture. Bounded: the pictures (pixels and the key's copy) live in
// one block of the budget's size, taken once when the cache is made and
// handed out by an Arena, so kept pictures never split the memory the rest
// of the host allocates from (on the board, a full-screen layer needs
// 150 KB in one piece); an animation is never kept. When a new picture
// needs room, the one used least often goes first, the least recently used
// among equals, until the new one fits in one piece, so a background drawn
// on every screen outlives pictures seen once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <span>

#include "host/platform/arena.h"
#include "host/platform/picture.h"

namespace vorbix::host {

class PictureCache {
 public:
  struct Entry {
    std::span<const uint8_t> bytes;  // the key: a copy of the encoded picture
    int width = 0;
    int height = 0;
    std::span<const uint16_t> pixels;  // its one frame
    DecodedPicture picture;            // the frame's delay, the see-through colour
    uint64_t uses = 0;
    void* block = nullptr;  // the pixels, then the key, in the cache's memory
  };

  // Takes `budget` bytes at once; 0 keeps nothing.
  explicit PictureCache(std::size_t budget);

  // The picture decoded from exactly these bytes, or null.
  const Entry* find(std::span<const uint8_t> bytes);
  // Keeps a copy of a decode, making room by dropping others; an animation
  // or a picture larger than the whole budget is not kept.
  void keep(std::span<const uint8_t> bytes, int width, int height, const uint16_t* pixels,
            const DecodedPicture& picture);

  // The memory it took; what it keeps (with each block's header) stays
  // within it.
  std::size_t budget() const { return arena_.capacity(); }
  std::size_t in_use() const { return arena_.in_use(); }
  std::size_t peak() const { return peak_; }
  std::size_t count() const { return entries_.size(); }
  uint64_t hits() const { return hits_; }

 private:
  void drop_least_used();

  std::unique_ptr<std::byte[]> memory_;
  Arena arena_;
  std::size_t peak_ = 0;
  uint64_t hits_ = 0;
  std::list<Entry> entries_;  // most recently used first
};

}  // namespace vorbix::host
