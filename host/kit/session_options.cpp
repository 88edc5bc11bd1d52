/*
 * Turns parsed session options into a platform configuration and back into command-line words for
 * a replay, and ends trace lines. An option left unset takes the front end's default in the
 * configuration and adds no words to the replay.
 */
#include "host/kit/session_options.h"

namespace vorbix::host {
namespace detail {

char drive_letter(const std::string& value) {
  // Text of any length but one becomes NUL, which fails the letter test below.
  const char c = value.size() == 1 ? value[0] : '\0';
  if (!(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z')) {
    throw OptionError("must be one letter, got '" + value + "'");
  }
  // Clearing bit 0x20 makes an ASCII letter upper case: c (0x63) becomes C (0x43).
  return static_cast<char>(c & ~0x20);
}

void replay_package(const SessionOptions& session, std::vector<std::string>& words) {
  if (session.package.empty()) return;
  // Absolute, so the replay finds it from wherever it is run.
  words.insert(words.end(), {"--package", std::filesystem::absolute(session.package).string()});
}

void replay_time(const SessionOptions& session, std::vector<std::string>& words) {
  if (session.time) words.insert(words.end(), {"--time", format_date_time(*session.time)});
}

}  // namespace detail

Config session_config(const SessionOptions& session, const SessionDefaults& defaults) {
  Config config = session.platform;
  config.package = session.package.empty() ? defaults.package : session.package;
  config.system_drive_dir = session.drive ? *session.drive : defaults.drive;
  config.start_time = session.time ? *session.time : defaults.time;
  return config;
}

std::string_view trace_line_end(std::string_view line) {
  // Emptiness is tested first because back() needs at least one character.
  return line.empty() || line.back() != '\n' ? "\n" : "";
}

void write_trace_line(std::ostream& out, std::string_view line) {
  out << line << trace_line_end(line);
}

}  // namespace vorbix::host
