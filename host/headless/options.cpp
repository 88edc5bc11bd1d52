#include "host/headless/options.h"

#include <limits>

#include "host/headless/errors.h"
#include "host/kit/option_table.h"

namespace vorbix::headless {

std::filesystem::path default_package() {
  return VORBIX_DEFAULT_PACKAGE;
}
std::filesystem::path default_golden_dir() {
  return std::filesystem::path(VORBIX_SOURCE_DIR) / "tests" / "scenarios" / "golden";
}

namespace {

using host::OptionError;
using Option = host::Option<Options>;

// Every option once: what it is called, what it takes, its help, what it sets.
const Option kOptions[] = {
    {"--package", "FILE", "the game's package (default: the built one)",
     [](Options& o, const std::string& v) { o.package = v; }},
    {"--drive", "DIR", "the system drive's directory (default: a fresh temporary one)",
     [](Options& o, const std::string& v) {
       if (!std::filesystem::is_directory(v)) throw OptionError("'" + v + "' is not a directory");
       o.drive = v;
     }},
    {"--system-drive", "LETTER", "the system drive's letter (default C)",
     [](Options& o, const std::string& v) {
       const char c = v.size() == 1 ? v[0] : '\0';
       if (!(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z')) {
         throw OptionError("must be one letter, got '" + v + "'");
       }
       o.system_drive = static_cast<char>(c & ~0x20);
     }},
    {"--time", host::kDateTimeLayout, "where the clock starts (default 2026-01-01 00:00:00)",
     [](Options& o, const std::string& v) { o.time = host::date_time_value(v); }},
    {"--heap", "BYTES", "the application heap's size",
     [](Options& o, const std::string& v) {
       o.heap =
           static_cast<std::size_t>(host::int_value(v, 1, std::numeric_limits<int64_t>::max()));
     }},
    {"--log", "FILE", "the game's log lines, exactly as written",
     [](Options& o, const std::string& v) { o.log = v; }},
    {"--trace", "FILE", "one line per platform call",
     [](Options& o, const std::string& v) { o.trace = v; }},
    {"--without", "NAME", "run as if the package lacked resource NAME (repeatable)",
     [](Options& o, const std::string& v) { o.without.insert(v); }},
    {"--out", "DIR", "where shot (and a failed golden) writes (default out/shots)",
     [](Options& o, const std::string& v) { o.out = v; }},
    {"--golden-dir", "DIR",
     "where golden reads (default: the source tree's tests/scenarios/golden)",
     [](Options& o, const std::string& v) { o.golden_dir = v; }},
    {"--update", nullptr,
     "rewrite the goldens instead of comparing (as VORBIX_UPDATE_GOLDENS=1 does)",
     [](Options& o, const std::string&) { o.update = true; }},
    {"--help", nullptr, "this text", [](Options& o, const std::string&) { o.help = true; }},
};

}  // namespace

std::string usage() {
  return "usage: vorbix-run [options] SCENARIO.scn...\n" + host::option_help<Options>(kOptions) +
         "exit status: 0 every expectation held, 1 one failed, 2 a bad scenario or option\n";
}

Options parse_options(std::span<const std::string> args) {
  Options options;
  try {
    host::parse_command_line<Options>(
        kOptions, args, options,
        [](Options& o, const std::string& word) { o.scenarios.emplace_back(word); });
  } catch (const OptionError& error) {
    throw BadScenario(error.what());
  }
  if (options.scenarios.empty() && !options.help) {
    throw BadScenario("no scenario given (see --help)");
  }
  return options;
}

}  // namespace vorbix::headless
