/*
 * Reads a log line's level from its second tab-separated field, accepting it only when the entire
 * field is a number.
 */
#include "host/platform/log_level.h"

#include <charconv>

namespace vorbix::host {

std::optional<int> log_line_level(std::string_view line) {
  const auto first = line.find('\t');
  if (first == std::string_view::npos) return std::nullopt;
  // Without a second tab the count comes out overlong, and substr stops at the line's end.
  const auto field = line.substr(first + 1, line.find('\t', first + 1) - first - 1);
  int level = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), level);
  if (error != std::errc() || end != field.data() + field.size() || field.empty()) {
    return std::nullopt;
  }
  return level;
}

}  // namespace vorbix::host
