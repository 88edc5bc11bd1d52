// What the page's address asks for (?time=2026-05-01T09:30:00&mute), read
// with the same option table as the command-line players: "?time=X" is
// "--time X" and "?mute" is "--mute", so the values and their errors match.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/platform/date_time.h"

namespace vorbix::web {

struct PageOptions {
  std::optional<host::DateTime> time;  // the game's clock starts there; none: now
  bool mute = false;                   // no sound for this visit
};

// `query` holds one "name=value" (or "name") a line, already URL-decoded.
// Names the page does not know (a link's tracking tags) are passed over;
// throws host::OptionError for a known option with a bad value.
PageOptions parse_page_options(std::string_view query);

}  // namespace vorbix::web
