// SPDX-License-Identifier: Apache-2.0
// The pen over UART1: QEMU's versatilepb has no absolute pointer, so a
// touch controller's serial reports stand in for one, a line each:
//
//   press X Y | release X Y | move X Y     (screen pixels)
#pragma once

#include <cstdint>
#include <optional>

namespace vorbix::board {

struct PenEvent {
  int32_t event;  // the phone's pen event: 1 pressed, 2 released, 3 moved
  int32_t x, y;
};

std::optional<PenEvent> parse_pen_line(const char* line);

}  // namespace vorbix::board
