#include "host/desktop/options.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace vorbix::desktop {
namespace {

constexpr int kMaxScale = 8;

bool is_leap(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && is_leap(year) ? 29 : kDays[month - 1];
}

int parse_scale(const std::string& text) {
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || value < 1 || value > kMaxScale) {
    throw OptionError("--scale takes a whole number from 1 to " + std::to_string(kMaxScale) +
                      ", not \"" + text + "\"");
  }
  return static_cast<int>(value);
}

}  // namespace

std::optional<host::DateTime> parse_date_time(const std::string& text) {
  host::DateTime t;
  int consumed = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour,
                  &t.minute, &t.second, &consumed) != 6 ||
      consumed != static_cast<int>(text.size())) {
    return std::nullopt;
  }
  if (t.year < 1970 || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > days_in_month(t.year, t.month) || t.hour > 23 || t.minute > 59 || t.second > 59 ||
      t.hour < 0 || t.minute < 0 || t.second < 0) {
    return std::nullopt;
  }
  return t;
}

std::string format_date_time(const host::DateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return text;
}

host::DateTime local_time_now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::filesystem::path default_drive() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
    return std::filesystem::path(data) / "vorbix" / "C";
  }
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "vorbix" / "C";
  }
  return {};
}

Options parse_options(const std::vector<std::string>& args) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) throw OptionError(arg + " needs a value");
      return args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--scale") {
      options.scale = parse_scale(value());
    } else if (arg == "--package") {
      options.package = value();
    } else if (arg == "--drive") {
      options.drive = value();
    } else if (arg == "--soundfont") {
      options.soundfont = value();
    } else if (arg == "--mute") {
      options.mute = true;
    } else if (arg == "--record") {
      options.record = value();
    } else if (arg == "--time") {
      const std::string& text = value();
      options.time = parse_date_time(text);
      if (!options.time) {
        throw OptionError("--time takes \"YYYY-MM-DD HH:MM:SS\", not \"" + text + "\"");
      }
    } else {
      throw OptionError("unknown option \"" + arg + "\"");
    }
  }
  return options;
}

std::string usage() {
  return "usage: vorbix [options]\n"
         "  --scale N          window scale of the 240x320 screen, 1 to 8 (default 2, or\n"
         "                     less when the window would not fit the display)\n"
         "  --package FILE     the game's package (default: the built one)\n"
         "  --drive DIR        the phone's system drive, where the settings are kept\n"
         "                     (default: $XDG_DATA_HOME/vorbix/C or ~/.local/share/vorbix/C)\n"
         "  --soundfont FILE   General MIDI soundfont for the tune\n"
         "                     (default: /usr/share/sounds/sf2/TimGM6mb.sf2)\n"
         "  --mute             no sound\n"
         "  --record FILE.scn  write the session as a scenario for vorbix-run\n"
         "  --time \"YYYY-MM-DD HH:MM:SS\"  the phone's clock at start (default: now)\n"
         "keys: arrows; Enter or Space = OK; F1 or Left Ctrl = left soft key;\n"
         "      F2, Escape or Backspace = right soft key; digits and letters;\n"
         "      F12 = screenshot. The mouse on the screen is the pen.\n";
}

}  // namespace vorbix::desktop
