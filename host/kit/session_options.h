// SPDX-License-Identifier: Apache-2.0
// The options that shape a session, the same in every front end: one row
// each, saying its name, value, help, what it sets and how a recording writes
// it back, so a replay starts where the session started.
//
//   struct Options { host::SessionOptions session; bool mute = false; };
//   const auto kOptions = host::joined<Options>(kOwnOptions, host::kSessionOptions<Options>);
//   host::Config config = host::session_config(options.session, defaults);
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "host/kit/option_table.h"
#include "host/platform/platform_types.h"

namespace vorbix::host {

struct SessionOptions {
  // Where each front end has a default of its own.
  std::filesystem::path package;               // empty: the front end's own
  std::optional<std::filesystem::path> drive;  // none: the front end's own
  std::optional<DateTime> time;                // none: the front end's clock
  // What the platform writes as it runs, each emptied when the front end
  // starts; not replayed (a replay writes its own).
  std::optional<std::filesystem::path> log;    // the game's log lines, as written
  std::optional<std::filesystem::path> trace;  // one line per platform call
  // The platform's own settings, set by their rows straight into the
  // configuration the session starts from (a new one is a row and its
  // Config field); the platform's defaults are not replayed.
  Config platform;
};

namespace detail {
char drive_letter(const std::string& value);
// `words` gains `option` and `value` when `value` is not the platform's
// default `standard`.
template <class Value>
void replay_unless(const char* option, const Value& value, const Value& standard,
                   std::vector<std::string>& words, std::string text) {
  if (!(value == standard)) words.insert(words.end(), {option, std::move(text)});
}
void replay_package(const SessionOptions& session, std::vector<std::string>& words);
void replay_time(const SessionOptions& session, std::vector<std::string>& words);
}  // namespace detail

// The rows, for any options record with a `session` member. The drive is not
// replayed: a recording carries the drive's files themselves; nor are the
// log and the trace. The package, the drive and the time are defaulted by
// each program (with_defaults), the rest by the platform.
template <class Fields>
inline const Option<Fields> kSessionOptions[] = {
    {"--package", "FILE", "the game's package",
     [](Fields& f, const std::string& v) { f.session.package = v; }, nullptr,
     [](const Fields& f, std::vector<std::string>& w) { detail::replay_package(f.session, w); }},
    {"--drive", "DIR", "the folder behind the phone's system drive, where the settings file lives",
     [](Fields& f, const std::string& v) { f.session.drive = v; }},
    {"--system-drive", "LETTER", "the system drive's letter (default `C`)",
     [](Fields& f, const std::string& v) {
       f.session.platform.system_drive = detail::drive_letter(v);
     },
     nullptr,
     [](const Fields& f, std::vector<std::string>& w) {
       const char letter = f.session.platform.system_drive;
       detail::replay_unless("--system-drive", letter, Config{}.system_drive, w,
                             std::string(1, letter));
     }},
    {"--time", kDateTimeLayout,
     "the phone's clock at start, what `vm_get_time` reports: a real date from 1970 to "
     "9999, a space or `T` before the time, leading zeros optional",
     [](Fields& f, const std::string& v) { f.session.time = date_time_value(v); }, nullptr,
     [](const Fields& f, std::vector<std::string>& w) { detail::replay_time(f.session, w); }},
    {"--heap", "BYTES", "the application heap's size (default 1048576, 1 MiB)",
     [](Fields& f, const std::string& v) {
       f.session.platform.heap_limit = static_cast<std::size_t>(int_value(v, 1, INT64_MAX));
     },
     nullptr,
     [](const Fields& f, std::vector<std::string>& w) {
       const std::size_t heap = f.session.platform.heap_limit;
       detail::replay_unless("--heap", heap, Config{}.heap_limit, w, std::to_string(heap));
     }},
    {"--without", "NAME", "play as if the package lacked resource NAME; repeatable",
     [](Fields& f, const std::string& v) { f.session.platform.without.insert(v); }, nullptr,
     [](const Fields& f, std::vector<std::string>& w) {
       for (const std::string& name : f.session.platform.without)
         w.insert(w.end(), {"--without", name});
     }},
    {"--log", "FILE", "the game's log lines, byte for byte as written (each ends in CR LF)",
     [](Fields& f, const std::string& v) { f.session.log = v; }},
    {"--trace", "FILE", "one line per platform call, the same lines in every front end",
     [](Fields& f, const std::string& v) { f.session.trace = v; }},
};

// What a front end gives where the options are silent.
struct SessionDefaults {
  std::filesystem::path package;
  std::filesystem::path drive;
  DateTime time;
};

// The platform's configuration for the session: `platform` with the front
// end's defaults where the options are silent (entry point, log and trace
// are the front end's to add).
Config session_config(const SessionOptions& session, const SessionDefaults& defaults);

// What ends a platform trace line in a --trace file: a newline, unless the
// line has one.
std::string_view trace_line_end(std::string_view line);
// One platform trace line into the --trace file, ended by a newline.
void write_trace_line(std::ostream& out, std::string_view line);

}  // namespace vorbix::host
