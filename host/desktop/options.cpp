#include "host/desktop/options.h"

#include <cstdlib>
#include <ctime>

namespace vorbix::desktop {
namespace {

constexpr int kMaxScale = 8;

using Option = host::Option<Options>;

// Every option once: what it is called, what it takes, its help, what it sets.
const Option kOptions[] = {
    {"--scale", "N",
     "window scale of the 240x320 screen, 1 to 8 (default 2, or\n"
     "less when the window would not fit the display)",
     [](Options& o, const std::string& v) {
       o.scale = static_cast<int>(host::int_value(v, 1, kMaxScale));
     }},
    {"--package", "FILE", "the game's package (default: the built one)",
     [](Options& o, const std::string& v) { o.package = v; }},
    {"--drive", "DIR",
     "the phone's system drive, where the settings are kept\n"
     "(default: $XDG_DATA_HOME/vorbix/C or ~/.local/share/vorbix/C)",
     [](Options& o, const std::string& v) { o.drive = v; }},
    {"--soundfont", "FILE",
     "General MIDI soundfont for the tune\n"
     "(default: /usr/share/sounds/sf2/TimGM6mb.sf2)",
     [](Options& o, const std::string& v) { o.soundfont = v; }},
    {"--mute", nullptr, "no sound", [](Options& o, const std::string&) { o.mute = true; }},
    {"--record", "FILE.scn", "write the session as a scenario for vorbix-run",
     [](Options& o, const std::string& v) { o.record = v; }},
    {"--time", host::kDateTimeLayout, "the phone's clock at start (default: now)",
     [](Options& o, const std::string& v) { o.time = host::date_time_value(v); }},
    {"--help", nullptr, "this text", [](Options& o, const std::string&) { o.help = true; }, "-h"},
};

}  // namespace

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
  host::parse_command_line<Options>(kOptions, args, options, nullptr);
  return options;
}

std::string usage() {
  return "usage: vorbix [options]\n" + host::option_help<Options>(kOptions) +
         "keys: arrows; Enter or Space = OK; F1 or Left Ctrl = left soft key;\n"
         "      F2, Escape or Backspace = right soft key; digits and letters;\n"
         "      F12 = screenshot. The mouse on the screen is the pen.\n";
}

}  // namespace vorbix::desktop
