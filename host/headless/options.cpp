#include "host/headless/options.h"

#include <charconv>

#include "host/headless/errors.h"

namespace vorbix::headless {

std::filesystem::path default_package() {
  return VORBIX_DEFAULT_PACKAGE;
}
std::filesystem::path default_golden_dir() {
  return std::filesystem::path(VORBIX_SOURCE_DIR) / "tests" / "golden";
}

const char* const kUsage =
    "usage: vorbix-run [options] SCENARIO.scn...\n"
    "  --package FILE        the game's package (default: the built one)\n"
    "  --drive DIR           the system drive's directory (default: a fresh temporary one)\n"
    "  --system-drive LETTER the system drive's letter (default C)\n"
    "  --time \"YYYY-MM-DD HH:MM:SS\"  where the clock starts (default 2026-01-01 00:00:00)\n"
    "  --heap BYTES          the application heap's size\n"
    "  --log FILE            the game's log lines, exactly as written\n"
    "  --trace FILE          one line per platform call\n"
    "  --without NAME        run as if the package lacked resource NAME (repeatable)\n"
    "  --out DIR             where shot (and a failed golden) writes (default out/shots)\n"
    "  --golden-dir DIR      where golden reads (default: the source tree's tests/golden)\n"
    "  --update              rewrite the goldens instead of comparing\n"
    "exit status: 0 every expectation held, 1 one failed, 2 a bad scenario or option\n";

namespace {

bool parse_number(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool is_leap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap(year) ? 29 : days[month - 1];
}

[[noreturn]] void bad_option(std::string_view option, const std::string& why) {
  throw BadScenario(std::string(option) + ": " + why);
}

}  // namespace

std::optional<host::DateTime> parse_date_time(std::string_view text) {
  // Fixed layout: digits at these positions, separators between.
  static const char kLayout[] = "dddd-dd-dd dd:dd:dd";
  if (text.size() != sizeof kLayout - 1) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kLayout[i] == 'd' ? !digit : text[i] != kLayout[i]) return std::nullopt;
  }
  host::DateTime t;
  parse_number(text.substr(0, 4), t.year);
  parse_number(text.substr(5, 2), t.month);
  parse_number(text.substr(8, 2), t.day);
  parse_number(text.substr(11, 2), t.hour);
  parse_number(text.substr(14, 2), t.minute);
  parse_number(text.substr(17, 2), t.second);
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > days_in_month(t.year, t.month) ||
      t.hour > 23 || t.minute > 59 || t.second > 59) {
    return std::nullopt;
  }
  return t;
}

Options parse_options(std::span<const std::string_view> args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg.size() < 2 || arg.substr(0, 2) != "--") {
      options.scenarios.emplace_back(arg);
      continue;
    }
    if (arg == "--update") {
      options.update = true;
      continue;
    }
    if (arg == "--help") {
      options.help = true;
      continue;
    }
    if (i + 1 >= args.size()) bad_option(arg, "needs a value (see --help)");
    const std::string value(args[++i]);
    if (arg == "--package") {
      options.package = value;
    } else if (arg == "--drive") {
      if (!std::filesystem::is_directory(value))
        bad_option(arg, "'" + value + "' is not a directory");
      options.drive = value;
    } else if (arg == "--system-drive") {
      const char c = value.size() == 1 ? value[0] : '\0';
      if (!(c >= 'A' && c <= 'Z') && !(c >= 'a' && c <= 'z')) {
        bad_option(arg, "must be one letter, got '" + value + "'");
      }
      options.system_drive = static_cast<char>(c & ~0x20);
    } else if (arg == "--time") {
      const auto time = parse_date_time(value);
      if (!time) bad_option(arg, "must be a valid \"YYYY-MM-DD HH:MM:SS\", got '" + value + "'");
      options.time = *time;
    } else if (arg == "--heap") {
      std::size_t bytes = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), bytes);
      if (value.empty() || error != std::errc() || end != value.data() + value.size() ||
          bytes == 0) {
        bad_option(arg, "must be a positive number of bytes, got '" + value + "'");
      }
      options.heap = bytes;
    } else if (arg == "--log") {
      options.log = value;
    } else if (arg == "--trace") {
      options.trace = value;
    } else if (arg == "--without") {
      options.without.insert(value);
    } else if (arg == "--out") {
      options.out = value;
    } else if (arg == "--golden-dir") {
      options.golden_dir = value;
    } else {
      bad_option(arg, "unknown option (see --help)");
    }
  }
  if (options.scenarios.empty() && !options.help) {
    throw BadScenario("no scenario given (see --help)");
  }
  return options;
}

}  // namespace vorbix::headless
