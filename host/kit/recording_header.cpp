/*
 * Builds the comment block that opens a recording. The free text is cut into lines and cleared of
 * control characters, while the command's words are quoted for a shell. Both paths share one
 * escaping routine, and nothing is kept between calls.
 */
#include "host/kit/recording_header.h"

#include <cstdio>

namespace vorbix::host {
namespace {

bool is_control(unsigned char c) {
  return c < 0x20 || c == 0x7f;
}

// The character as $'...' writes it.
std::string escaped(unsigned char c) {
  switch (c) {
    case '\n':
      return "\\n";
    case '\t':
      return "\\t";
    case '\r':
      return "\\r";
    case '\\':
      return "\\\\";
    case '\'':
      return "\\'";
    default:
      break;
  }
  if (!is_control(c)) return std::string(1, static_cast<char>(c));
  // Room for four characters and the terminating NUL: byte 0x1b becomes \x1b. Two digits are
  // written even for small values, so a hex digit that follows in the word is not read as part of
  // the escape.
  char hex[5];
  std::snprintf(hex, sizeof hex, "\\x%02x", c);
  return hex;
}

// A comment's text with no control character left in it.
std::string comment_text(std::string_view text) {
  std::string out;
  for (const unsigned char c : text) out += is_control(c) ? escaped(c) : std::string(1, c);
  return out;
}

}  // namespace

std::string shell_word(std::string_view word) {
  // An empty word is not plain: it comes out as '' and so still counts as an argument.
  const bool plain = !word.empty() && word.find_first_not_of(
                                          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                          "0123456789_-.,/+=:@%") == std::string_view::npos;
  if (plain) return std::string(word);
  bool control = false;
  for (const unsigned char c : word) control = control || is_control(c);
  std::string quoted;
  if (control) {
    quoted = "$'";
    for (const unsigned char c : word) quoted += escaped(c);
  } else {
    quoted = "'";
    // A single quote cannot stand inside single quotes, so the quoting is closed, an escaped quote
    // added and the quoting reopened: it's becomes 'it'\''s'.
    for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

std::string recording_header(std::string_view about, std::span<const std::string> command) {
  std::string header;
  while (!about.empty()) {
    const std::size_t end = about.find('\n');
    header += "# " + comment_text(about.substr(0, end)) + "\n";
    about = end == std::string_view::npos ? std::string_view() : about.substr(end + 1);
  }
  header += "# Replay it with:";
  for (const std::string& word : command) header += " " + shell_word(word);
  return header + "\n";
}

}  // namespace vorbix::host
