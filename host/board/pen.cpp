/*
 * Parses one line into a pen event, or nothing if it does not match fully.
 */
#include "host/board/pen.h"

#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/vm.h"

namespace vorbix::board {

std::optional<PenEvent> parse_pen_line(const char* line) {
  char word[8];
  int x = 0, y = 0, end = 0;
  // The %n is not counted in the 3; it marks where parsing stopped, so press 10 20x is refused.
  if (std::sscanf(line, "%7s %d %d%n", word, &x, &y, &end) != 3 || line[end] != '\0') {
    return std::nullopt;
  }
  for (const auto& [name, event] :
       {std::pair{"press", VM_PEN_EVENT_PRESSED}, std::pair{"release", VM_PEN_EVENT_RELEASED},
        std::pair{"move", VM_PEN_EVENT_MOVED}}) {
    if (std::strcmp(word, name) == 0) return PenEvent{event, x, y};
  }
  return std::nullopt;
}

}  // namespace vorbix::board
