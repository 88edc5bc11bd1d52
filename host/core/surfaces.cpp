/*
 * Maps the address of a surface's first pixel to its reference, so a pointer further into the
 * buffer finds nothing.
 */
#include "host/core/surfaces.h"

namespace vorbix::host {
namespace {

const uint8_t* key(const Surface& surface) {
  return reinterpret_cast<const uint8_t*>(surface.pixels);
}

}  // namespace

// Adding an address again replaces its reference.
void SurfaceRegistry::add(const Surface& surface, SurfaceRef ref) {
  entries_[key(surface)] = ref;
}

void SurfaceRegistry::remove(const Surface& surface) {
  entries_.erase(key(surface));
}

const SurfaceRef* SurfaceRegistry::find(const uint8_t* buffer) const {
  const auto it = entries_.find(buffer);
  return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace vorbix::host
