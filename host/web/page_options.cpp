#include "host/web/page_options.h"

#include "host/kit/option_table.h"

namespace vorbix::web {
namespace {

struct PageOption {
  std::string_view name;
  bool takes_value;
  // How a right one is written and what the game does without it, for a
  // parent reading the page rather than a command line's help.
  const char* plain;
  void (*set)(PageOptions& options, const std::string& value);
};

const PageOption kOptions[] = {
    {"time", true,
     "a date and time is written like time=2026-05-01T09:30:00, so the game uses today's date and "
     "time",
     [](PageOptions& o, const std::string& v) { o.time = host::date_time_value(v); }},
    {"mute", false,
     "it is written without a value (just mute), so the sound follows the game's own setting",
     [](PageOptions& o, const std::string&) { o.mute = true; }},
    {"trace", false,
     "it is written without a value (just trace), so the game runs without keeping its trace",
     [](PageOptions& o, const std::string&) { o.trace = true; }},
};

void apply(PageOptions& options, std::string_view line) {
  const std::size_t equals = line.find('=');
  const std::string_view name = line.substr(0, equals);
  // "?mute=" and "?mute" are the same switch.
  const std::string value =
      equals == std::string_view::npos ? std::string() : std::string(line.substr(equals + 1));
  for (const PageOption& option : kOptions) {
    if (name != option.name) continue;
    bool used = option.takes_value != value.empty();
    if (used) {
      try {
        option.set(options, value);
      } catch (const host::OptionError&) {
        used = false;
      }
    }
    if (!used) {
      options.left_out.push_back("The address's \"" + std::string(line) +
                                 "\" is left out: " + option.plain + ".");
    }
    return;
  }
}

}  // namespace

PageOptions parse_page_options(std::string_view query) {
  PageOptions options;
  while (!query.empty()) {
    const std::size_t end = query.find('\n');
    apply(options, query.substr(0, end));
    query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
  }
  return options;
}

}  // namespace vorbix::web
