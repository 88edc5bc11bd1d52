// SPDX-License-Identifier: Apache-2.0
// Which buffer the platform handed out belongs to what: every layer buffer
// and every canvas frame, so a copy can check and describe both sides.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "host/platform/surface.h"

namespace vorbix::host {

struct SurfaceRef {
  Surface* surface = nullptr;
  bool is_canvas = false;
  int32_t handle = -1;  // the layer's or the canvas's handle
  int frame = 1;        // frame number within a canvas, from 1
};

class SurfaceRegistry {
 public:
  void add(const Surface& surface, SurfaceRef ref);
  void remove(const Surface& surface);
  // Null for a buffer that is not the first pixel of a registered surface.
  const SurfaceRef* find(const uint8_t* buffer) const {
    for (const Recent& r : recent_) {
      if (r.ref != nullptr && r.buffer == buffer) return r.ref;
    }
    return find_in_table(buffer);
  }

 private:
  // A text line copies glyph after glyph from one strip onto one layer:
  // the last buffers found answer again without hashing. Entries of an
  // unordered_map keep their address until erased, so only remove forgets.
  struct Recent {
    const uint8_t* buffer = nullptr;
    const SurfaceRef* ref = nullptr;
  };
  const SurfaceRef* find_in_table(const uint8_t* buffer) const;

  std::unordered_map<const uint8_t*, SurfaceRef> entries_;
  mutable Recent recent_[2];
  mutable std::size_t next_recent_ = 0;
};

}  // namespace vorbix::host
