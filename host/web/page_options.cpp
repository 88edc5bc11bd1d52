/*
 * Turns the page's query text into a PageOptions by way of one table of options.
 * parse_page_options cuts the query at newlines and gives each piece to apply, which finds the row
 * by name, checks the value's presence and runs the row's setter. A known option that fails adds a
 * sentence to left_out, and the parse goes on.
 */
#include "host/web/page_options.h"

#include "host/kit/option_table.h"

namespace vorbix::web {
namespace {

// The last text ends a sentence that apply begins and closes with a full stop, so it has neither
// capital nor stop.
const PageOption kOptions[] = {
    {"time", "YYYY-MM-DDTHH:MM:SS",
     "the game's clock starts at that local time and runs on, as `vorbix-run --time` (the same "
     "reader: [host-platform.md](host-platform.md#the---time-text)); the same time and inputs "
     "give the same screens, questions and palettes as the runner",
     "a date and time is written like time=2026-05-01T09:30:00, so the game uses today's date and "
     "time",
     [](PageOptions& o, const std::string& v) { o.time = host::date_time_value(v); }},
    {"mute", nullptr,
     "no sound at all for this visit, like the desktop player's `--mute`; the game's own sound "
     "setting is left as it is",
     "it is written without a value (just mute), so the sound follows the game's own setting",
     [](PageOptions& o, const std::string&) { o.mute = true; }},
    {"trace", nullptr,
     "the page keeps the platform's trace of the game, a line per call as `vorbix-run --trace` "
     "writes them, and `window.vorbix.trace()` gives it (from the browser's console, or a test)",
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
    if (name != std::string_view(option.name)) continue;
    // True when a value is given exactly if the row takes one: "mute" gives false != true, so
    // used; "time=" gives true != true and "mute=1" false != false, so both are left out.
    bool used = (option.value != nullptr) != value.empty();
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

std::span<const PageOption> page_option_rows() {
  return kOptions;
}

PageOptions parse_page_options(std::string_view query) {
  PageOptions options;
  while (!query.empty()) {
    const std::size_t end = query.find('\n');
    apply(options, query.substr(0, end));
    // Without the npos case, end + 1 would wrap to 0 and the last line would repeat forever.
    query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
  }
  return options;
}

}  // namespace vorbix::web
