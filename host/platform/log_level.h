// SPDX-License-Identifier: Apache-2.0
// The level of a log line. The game stamps every line "date<TAB>level<TAB>
// where<TAB>text"; a platform short of time (a board whose log is a 115200
// baud UART) writes only the lines at or below a level, and the game need
// not know.
#pragma once

#include <optional>
#include <string_view>

namespace vorbix::host {

// The number in the line's second tab-separated field; nullopt when the
// line carries none.
std::optional<int> log_line_level(std::string_view line);

// Whether a line is written under `most` (a line without a level always is).
inline bool log_line_shown(std::string_view line, int most) {
  const auto level = log_line_level(line);
  return !level || *level <= most;
}

}  // namespace vorbix::host
