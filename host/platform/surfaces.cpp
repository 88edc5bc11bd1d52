/*
 * Maps the address of a surface's first pixel to its owner through a hash table, with a two-slot
 * cache of recent hits in front of it.
 */
#include "host/platform/surfaces.h"

#include <iterator>

namespace vorbix::host {
namespace {

const uint8_t* key(const Surface& surface) {
  return reinterpret_cast<const uint8_t*>(surface.pixels);
}

}  // namespace

void SurfaceRegistry::add(const Surface& surface, SurfaceRef ref) {
  entries_[key(surface)] = ref;
}

void SurfaceRegistry::remove(const Surface& surface) {
  // The cached pointers aim into the table, so both slots are cleared before the erase.
  for (Recent& r : recent_) r = {};
  entries_.erase(key(surface));
}

const SurfaceRef* SurfaceRegistry::find_in_table(const uint8_t* buffer) const {
  const auto it = entries_.find(buffer);
  if (it == entries_.end()) return nullptr;
  recent_[next_recent_] = {buffer, &it->second};
  next_recent_ = (next_recent_ + 1) % std::size(recent_);
  return &it->second;
}

}  // namespace vorbix::host
