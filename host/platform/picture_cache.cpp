#include "host/platform/picture_cache.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace vorbix::host {

// The block is left as it comes: every byte handed out is written before
// it is read.
PictureCache::PictureCache(std::size_t budget)
    : memory_(budget ? new std::byte[budget] : nullptr), arena_({memory_.get(), budget}) {}

const PictureCache::Entry* PictureCache::find(std::span<const uint8_t> bytes) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->bytes.size() != bytes.size() ||
        std::memcmp(it->bytes.data(), bytes.data(), bytes.size()) != 0) {
      continue;
    }
    ++it->uses;
    ++hits_;
    entries_.splice(entries_.begin(), entries_, it);
    return &entries_.front();
  }
  return nullptr;
}

void PictureCache::drop_least_used() {
  // Scanned from the least recently used end, so among equals it goes.
  auto victim = std::min_element(entries_.rbegin(), entries_.rend(),
                                 [](const Entry& a, const Entry& b) { return a.uses < b.uses; });
  arena_.release(victim->block);
  entries_.erase(std::next(victim).base());
}

void PictureCache::keep(std::span<const uint8_t> bytes, int width, int height,
                        const uint16_t* pixels, const DecodedPicture& picture) {
  // An animation plays from its one canvas for as long as it is shown, and
  // its frames (a loader's dozen) would push out every still picture of a
  // screen.
  if (picture.delays_cs.size() != 1) return;
  const auto count = picture_bytes(width, height, 1);
  if (!count) return;
  const std::size_t size = *count + bytes.size();
  // More than the whole budget: nothing is dropped for it.
  if (Arena::block_for(size) > arena_.capacity()) return;
  void* block;
  while (!(block = arena_.allocate(size))) {
    if (entries_.empty()) return;
    drop_least_used();
  }
  auto* kept_pixels = static_cast<uint16_t*>(block);
  std::memcpy(kept_pixels, pixels, *count);
  auto* key = reinterpret_cast<uint8_t*>(block) + *count;
  std::memcpy(key, bytes.data(), bytes.size());
  Entry entry;
  entry.bytes = {key, bytes.size()};
  entry.width = width;
  entry.height = height;
  entry.pixels = {kept_pixels, *count / sizeof(uint16_t)};
  entry.picture = picture;
  entry.uses = 1;
  entry.block = block;
  entries_.push_front(std::move(entry));
  peak_ = std::max(peak_, arena_.in_use());
}

}  // namespace vorbix::host
