// The options that shape a session, the same in every front end: one row
// each, saying its name, value, help, what it sets and how a recording writes
// it back, so a replay starts where the session started.
//
//   struct Options { host::SessionOptions session; bool mute = false; };
//   const auto kOptions = host::joined<Options>(kOwnOptions, host::kSessionOptions<Options>);
//   host::Config config = host::session_config(options.session, defaults);
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/kit/option_table.h"
#include "host/platform/platform_types.h"

namespace vorbix::host {

struct SessionOptions {
  std::filesystem::path package;               // empty: the front end's own
  std::optional<std::filesystem::path> drive;  // none: the front end's own
  char system_drive = 'C';
  std::optional<DateTime> time;     // none: the front end's clock
  std::optional<std::size_t> heap;  // none: the platform's
  std::set<std::string> without;    // resources the package is taken to lack
};

namespace detail {
void set_system_drive(SessionOptions& session, const std::string& value);
void set_heap(SessionOptions& session, const std::string& value);
void replay_package(const SessionOptions& session, std::vector<std::string>& words);
void replay_system_drive(const SessionOptions& session, std::vector<std::string>& words);
void replay_time(const SessionOptions& session, std::vector<std::string>& words);
void replay_heap(const SessionOptions& session, std::vector<std::string>& words);
void replay_without(const SessionOptions& session, std::vector<std::string>& words);
}  // namespace detail

// The rows, for any options record with a `session` member. The drive is not
// replayed: a recording carries the drive's files themselves.
template <class Fields>
inline const Option<Fields> kSessionOptions[] = {
    {"--package", "FILE", "the game's package (default: the one built or installed with it)",
     [](Fields& f, const std::string& v) { f.session.package = v; }, nullptr,
     [](const Fields& f, std::vector<std::string>& w) { detail::replay_package(f.session, w); }},
    {"--drive", "DIR", "the phone's system drive, where the settings are kept",
     [](Fields& f, const std::string& v) { f.session.drive = v; }},
    {"--system-drive", "LETTER", "the system drive's letter (default C)",
     [](Fields& f, const std::string& v) { detail::set_system_drive(f.session, v); }, nullptr,
     [](const Fields& f, std::vector<std::string>& w) {
       detail::replay_system_drive(f.session, w);
     }},
    {"--time", kDateTimeLayout, "the phone's clock at start",
     [](Fields& f, const std::string& v) { f.session.time = date_time_value(v); }, nullptr,
     [](const Fields& f, std::vector<std::string>& w) { detail::replay_time(f.session, w); }},
    {"--heap", "BYTES", "the application heap's size (default 1048576)",
     [](Fields& f, const std::string& v) { detail::set_heap(f.session, v); }, nullptr,
     [](const Fields& f, std::vector<std::string>& w) { detail::replay_heap(f.session, w); }},
    {"--without", "NAME", "play as if the package lacked resource NAME (repeatable)",
     [](Fields& f, const std::string& v) { f.session.without.insert(v); }, nullptr,
     [](const Fields& f, std::vector<std::string>& w) { detail::replay_without(f.session, w); }},
};

// What a front end gives where the options are silent.
struct SessionDefaults {
  std::filesystem::path package;
  std::filesystem::path drive;
  DateTime time;
};

// The platform's configuration for the session (entry point, log and trace
// are the front end's to add).
Config session_config(const SessionOptions& session, const SessionDefaults& defaults);

}  // namespace vorbix::host
