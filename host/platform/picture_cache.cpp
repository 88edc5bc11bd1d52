#include "host/platform/picture_cache.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace vorbix::host {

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

void PictureCache::keep(std::span<const uint8_t> bytes, int width, int height,
                        const uint16_t* pixels, const DecodedPicture& picture) {
  const auto count = picture_bytes(width, height, static_cast<int>(picture.delays_cs.size()));
  if (!count) return;
  // The list node's two links beside the entry and what it owns.
  const std::size_t cost = *count + bytes.size() + picture.delays_cs.size() * sizeof(uint16_t) +
                           sizeof(Entry) + 2 * sizeof(void*);
  // An animation plays from its one canvas for as long as it is shown, and
  // its frames (a loader's dozen) would push out every still picture of a
  // screen.
  if (picture.delays_cs.size() > 1 || cost > budget_) return;
  while (in_use_ + cost > budget_) {
    // Scanned from the least recently used end, so among equals it goes.
    auto victim = std::min_element(entries_.rbegin(), entries_.rend(),
                                   [](const Entry& a, const Entry& b) { return a.uses < b.uses; });
    in_use_ -= victim->cost;
    entries_.erase(std::next(victim).base());
  }
  Entry entry;
  entry.bytes.assign(bytes.begin(), bytes.end());
  entry.width = width;
  entry.height = height;
  entry.pixels.assign(pixels, pixels + *count / sizeof(uint16_t));
  entry.picture = picture;
  entry.uses = 1;
  entry.cost = cost;
  entries_.push_front(std::move(entry));
  in_use_ += cost;
  peak_ = std::max(peak_, in_use_);
}

}  // namespace vorbix::host
