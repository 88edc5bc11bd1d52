// Inside a Platform: the pieces the vm_* shims work on. Only the shims and
// the host's own tests look in here; a front end needs platform.h alone.
#pragma once

#include "host/core/clock.h"
#include "host/core/events.h"
#include "host/core/files.h"
#include "host/core/graphics.h"
#include "host/core/heap.h"
#include "host/core/midi.h"
#include "host/core/platform.h"
#include "host/core/resources.h"
#include "host/core/text.h"
#include "host/core/timers.h"

namespace vorbix::host {

struct PlatformPieces {
  explicit PlatformPieces(const Config& config);

  Heap heap;
  Graphics graphics;
  Text text;
  Resources resources;
  Files files;
  Clock clock;
  Timers timers;
  Midi midi;
  EventLoop events;
};

PlatformPieces& pieces_of(Platform& platform);

}  // namespace vorbix::host
