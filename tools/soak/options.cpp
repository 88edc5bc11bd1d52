/*
 * Maps each command-line option to a small setter that checks its text and stores it in Settings.
 * Numbers go through host::int_value with the bounds each option accepts, and option_rows hands
 * out the table for both parsing and help.
 */
#include "tools/soak/options.h"

#include "host/platform/package.h"

namespace vorbix::soak {
namespace {

using host::OptionError;

void set_seeds(Settings& s, const std::string& value) {
  // "3..9" splits into "3" and "9"; for "7" find gives npos, so substr takes the whole text and
  // both ends become 7.
  const auto dots = value.find("..");
  const std::string first = value.substr(0, dots);
  const std::string last = dots == std::string::npos ? first : value.substr(dots + 2);
  s.first_seed = static_cast<uint32_t>(host::int_value(first, 0, UINT32_MAX));
  // The first seed is the lower bound here, so it must be stored before this line; in "9..3" the 3
  // is below the bound of 9.
  s.last_seed = static_cast<uint32_t>(host::int_value(last, s.first_seed, UINT32_MAX));
}

const host::Option<Settings> kOptions[] = {
    {"--seeds", "FIRST..LAST", "the streams' seeds, one stream each (default 1..4; or one seed)",
     set_seeds},
    {"--events", "N", "random events per stream (default 10000)",
     [](Settings& s, const std::string& v) {
       s.events = static_cast<uint64_t>(host::int_value(v, 1, INT64_MAX));
     }},
    {"--jobs", "N", "streams played at once, each in a process of its own (default 1)",
     [](Settings& s, const std::string& v) {
       s.jobs = static_cast<int>(host::int_value(v, 1, 256));
     }},
    {"--out", "DIR", "where a failing stream is kept as soak-SEED.scn (default out/soak)",
     [](Settings& s, const std::string& v) { s.out = v; }},
    {"--package", "FILE", "the game's package (default: the build's)",
     [](Settings& s, const std::string& v) {
       // Checked before any stream plays: a bad one is the command line's fault.
       try {
         // The opened package is dropped; only the path is kept.
         host::Package::open(v);
       } catch (const host::PackageError& error) {
         throw OptionError(error.what());
       }
       s.package = v;
       s.package_named = true;
     }},
    {"--help", nullptr, "prints this", [](Settings& s, const std::string&) { s.help = true; },
     "-h"},
};

}  // namespace

std::span<const host::Option<Settings>> option_rows() {
  return kOptions;
}

}  // namespace vorbix::soak
