// SPDX-License-Identifier: Apache-2.0
// What the page's address asks for (?time=2026-05-01T09:30:00&mute). The
// values are read as the command-line players read --time and --mute, but a
// page has no one to refuse them to: an option it cannot use is left out,
// and the page says so in plain words while the game plays on.
#pragma once

#include <optional>
#include <span>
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

// One option of the address, written once for the page and its docs (the
// table in docs/web.md is made from the rows).
struct PageOption {
  const char* name;   // "time"
  const char* value;  // its value's placeholder ("YYYY-MM-DDTHH:MM:SS"); null: a switch
  const char* does;   // what it does, for the docs' table
  // How a right one is written and what the game does without it, for a
  // parent reading the page rather than a command line's help.
  const char* plain;
  void (*set)(PageOptions& options, const std::string& value);
};

std::span<const PageOption> page_option_rows();

// `query` holds one "name=value" (or "name") a line, already URL-decoded.
// Names the page does not know (a link's tracking tags) are passed over
// without a word.
PageOptions parse_page_options(std::string_view query);

}  // namespace vorbix::web
