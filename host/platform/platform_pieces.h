// SPDX-License-Identifier: Apache-2.0
// Inside a Platform: the pieces the vm_* shims work on. Only the shims and
// the host's own tests look in here; a front end needs platform.h alone.
#pragma once

#include "host/platform/clock.h"
#include "host/platform/events.h"
#include "host/platform/files.h"
#include "host/platform/graphics.h"
#include "host/platform/heap.h"
#include "host/platform/midi.h"
#include "host/platform/platform.h"
#include "host/platform/resources.h"
#include "host/platform/text.h"
#include "host/platform/timers.h"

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
