#include "host/kit/session_options.h"

#include <limits>

namespace vorbix::host {
namespace detail {

void set_system_drive(SessionOptions& session, const std::string& value) {
  const char c = value.size() == 1 ? value[0] : '\0';
  if (!(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z')) {
    throw OptionError("must be one letter, got '" + value + "'");
  }
  session.system_drive = static_cast<char>(c & ~0x20);
}

void set_heap(SessionOptions& session, const std::string& value) {
  session.heap = static_cast<std::size_t>(int_value(value, 1, std::numeric_limits<int64_t>::max()));
}

void replay_package(const SessionOptions& session, std::vector<std::string>& words) {
  if (session.package.empty()) return;
  // Absolute, so the replay finds it from wherever it is run.
  words.insert(words.end(), {"--package", std::filesystem::absolute(session.package).string()});
}

void replay_system_drive(const SessionOptions& session, std::vector<std::string>& words) {
  if (session.system_drive != 'C') {
    words.insert(words.end(), {"--system-drive", std::string(1, session.system_drive)});
  }
}

void replay_time(const SessionOptions& session, std::vector<std::string>& words) {
  if (session.time) words.insert(words.end(), {"--time", format_date_time(*session.time)});
}

void replay_heap(const SessionOptions& session, std::vector<std::string>& words) {
  if (session.heap) words.insert(words.end(), {"--heap", std::to_string(*session.heap)});
}

void replay_without(const SessionOptions& session, std::vector<std::string>& words) {
  for (const std::string& name : session.without) words.insert(words.end(), {"--without", name});
}

}  // namespace detail

Config session_config(const SessionOptions& session, const SessionDefaults& defaults) {
  Config config;
  config.package = session.package.empty() ? defaults.package : session.package;
  config.system_drive_dir = session.drive ? *session.drive : defaults.drive;
  config.system_drive = session.system_drive;
  config.start_time = session.time ? *session.time : defaults.time;
  if (session.heap) config.heap_limit = *session.heap;
  config.without = session.without;
  return config;
}

}  // namespace vorbix::host
