// SPDX-License-Identifier: Apache-2.0
// What the page's address asks for (?time=2026-05-01T09:30:00&mute). The
// values are read as the command-line players read --time and --mute, but a
// page has no one to refuse them to: an option it cannot use is left out,
// and the page says so in plain words while the game plays on.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/platform/date_time.h"

namespace vorbix::web {

struct PageOptions {
  std::optional<host::DateTime> time;  // the game's clock starts there; none: now
  bool mute = false;                   // no sound for this visit
  bool trace = false;                  // keep the platform's trace for window.vorbix.trace()
  std::vector<std::string> left_out;   // one plain sentence for each option not used
};

// `query` holds one "name=value" (or "name") a line, already URL-decoded.
// Names the page does not know (a link's tracking tags) are passed over
// without a word.
PageOptions parse_page_options(std::string_view query);

}  // namespace vorbix::web
