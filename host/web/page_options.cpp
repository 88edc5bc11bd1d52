#include "host/web/page_options.h"

#include <span>
#include <vector>

#include "host/kit/option_table.h"

namespace vorbix::web {
namespace {

const host::Option<PageOptions> kOptions[] = {
    {"--time", "YYYY-MM-DDTHH:MM:SS", "the game's clock starts at this local time",
     [](PageOptions& o, const std::string& v) { o.time = host::date_time_value(v); }},
    {"--mute", nullptr, "no sound for this visit",
     [](PageOptions& o, const std::string&) { o.mute = true; }},
};

bool known(std::string_view option) {
  for (const auto& entry : kOptions) {
    if (option == entry.name) return true;
  }
  return false;
}

}  // namespace

PageOptions parse_page_options(std::string_view query) {
  std::vector<std::string> args;
  while (!query.empty()) {
    const std::size_t end = query.find('\n');
    const std::string_view line = query.substr(0, end);
    query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
    const std::size_t equals = line.find('=');
    const std::string option = "--" + std::string(line.substr(0, equals));
    if (!known(option)) continue;
    args.push_back(option);
    // "?mute=" and "?mute" are the same switch.
    if (equals != std::string_view::npos && equals + 1 < line.size()) {
      args.emplace_back(line.substr(equals + 1));
    }
  }
  PageOptions options;
  host::parse_command_line<PageOptions>(kOptions, args, options, nullptr);
  return options;
}

}  // namespace vorbix::web
