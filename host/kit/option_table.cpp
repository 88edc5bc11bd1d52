#include "host/kit/option_table.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace vorbix::host {

int64_t int_value(const std::string& text, int64_t min, int64_t max) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < min ||
      value > max) {
    throw OptionError("must be a whole number from " + std::to_string(min) + " to " +
                      std::to_string(max) + ", got '" + text + "'");
  }
  return value;
}

DateTime date_time_value(const std::string& text) {
  const auto time = parse_date_time(text);
  if (!time) {
    throw OptionError(std::string("must be a real date and time ") + kDateTimeLayout +
                      " from 1970 to 9999, got '" + text + "'");
  }
  return *time;
}

std::string help_with_default(const char* help, const char* fallback) {
  if (!fallback) return help;
  // Formatted rather than joined: joining, the compiler writes the short
  // words in as instructions' immediates, cut where lintian reads a misspelt
  // word ("defaulH"); a format keeps them whole in the data.
  const char* format = "%s (default: %s)";
  std::string text(static_cast<std::size_t>(std::snprintf(nullptr, 0, format, help, fallback)),
                   '\0');
  std::snprintf(text.data(), text.size() + 1, format, help, fallback);
  return text;
}

std::string plain_help(std::string_view help) {
  std::string plain;
  for (std::size_t i = 0; i < help.size(); ++i) {
    if (help[i] == '`') continue;
    // "[text](page.md#part)": the text alone.
    const std::size_t middle = help[i] == '[' ? help.find("](", i) : std::string_view::npos;
    const std::size_t close = middle == std::string_view::npos ? middle : help.find(')', middle);
    if (close != std::string_view::npos) {
      plain += plain_help(help.substr(i + 1, middle - i - 1));
      i = close;
      continue;
    }
    plain += help[i];
  }
  return plain;
}

namespace detail {

std::size_t find_option(std::span<const OptionView> options, std::string_view arg) {
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (arg == options[i].name || (options[i].alias && arg == options[i].alias)) return i;
  }
  throw OptionError(std::string(arg) + ": unknown option (see --help)");
}

void missing_value(std::string_view arg) {
  throw OptionError(std::string(arg) + ": needs a value (see --help)");
}

void refused(std::string_view arg, const std::string& why) {
  throw OptionError(std::string(arg) + ": " + why);
}

std::logic_error no_option_for(const char* name) {
  return std::logic_error(std::string(name) + ": a default for an option no row has");
}

namespace {

// `text`'s words, each one line of `text` from `column` on, none longer than
// `width` but a single long word; a word starting with '-' never begins a
// line, so no line of the help reads as another option's head.
std::string wrapped(const std::string& text, std::size_t column, std::size_t width) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) {
      const std::string word = text.substr(at, end - at);
      if (word[0] == '-' && !words.empty()) {
        words.back() += " " + word;
      } else {
        words.push_back(word);
      }
    }
    at = end + 1;
  }
  std::string lines;
  std::size_t used = 0;
  for (const std::string& word : words) {
    if (used > 0 && column + used + 1 + word.size() > width) {
      lines += "\n" + std::string(column, ' ');
      used = 0;
    }
    if (used > 0) {
      lines += ' ';
      ++used;
    }
    lines += word;
    used += word.size();
  }
  return lines;
}

}  // namespace

std::string help_lines(std::span<const OptionView> options) {
  std::vector<std::string> heads;
  for (const OptionView& option : options) {
    std::string head = "  " + std::string(option.name);
    if (option.alias) head += ", " + std::string(option.alias);
    if (option.value) head += " " + std::string(option.value);
    heads.push_back(head);
  }
  // Very long heads (a quoted layout) take a line of their own rather than
  // pushing every help text to the right.
  constexpr std::size_t kWidestColumn = 24;
  constexpr std::size_t kWidth = 80;
  std::size_t column = 0;
  for (const std::string& head : heads) {
    if (head.size() <= kWidestColumn) column = std::max(column, head.size());
  }
  column += 2;
  std::string text;
  for (std::size_t i = 0; i < options.size(); ++i) {
    text += heads[i];
    if (heads[i].size() + 2 > column) {
      text += "\n" + std::string(column, ' ');
    } else {
      text += std::string(column - heads[i].size(), ' ');
    }
    text += wrapped(plain_help(options[i].help), column, kWidth) + "\n";
  }
  return text;
}

}  // namespace detail
}  // namespace vorbix::host
