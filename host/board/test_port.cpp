/*
 * Parses one line of the port into a command: the bare word end, or run or sys followed by a blank
 * and a decimal number that must reach the end of the line.
 */
#include "host/board/test_port.h"

#include <cstdlib>
#include <cstring>

namespace vorbix::board {

std::optional<TestCommand> parse_test_command(const char* line) {
  if (std::strcmp(line, "end") == 0) return TestCommand{TestCommand::end, 0};
  const char* space = std::strchr(line, ' ');
  if (!space) return std::nullopt;
  char* rest = nullptr;
  const unsigned long long value = std::strtoull(space + 1, &rest, 10);
  // "run 250" gives 250; "run " and "run 250x" are refused.
  if (rest == space + 1 || *rest != '\0') return std::nullopt;
  const auto length = static_cast<std::size_t>(space - line);
  if (length == 3 && std::strncmp(line, "run", 3) == 0) return TestCommand{TestCommand::run, value};
  if (length == 3 && std::strncmp(line, "sys", 3) == 0) {
    return TestCommand{TestCommand::system_event, value};
  }
  return std::nullopt;
}

}  // namespace vorbix::board
