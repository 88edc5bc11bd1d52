/*
 * Turns the command line into an Options value, driven by one table whose entries each pair an
 * option's name and help with the function that stores its value. The parser and the help text
 * both read that table, so a new entry reaches both at once. parse_options then checks what single
 * entries can't see, a clash between two options, and reports it as an OptionError, which main
 * answers with the usage text. local_time_now supplies the starting clock when no time was given.
 */
#include "host/desktop/options.h"

#include <ctime>

namespace vorbix::desktop {
namespace {

// The help for --scale spells this limit out as text, so the two must be changed together.
constexpr int kMaxScale = 8;

using Option = host::Option<Options>;

// Every option once: what it is called, what it takes, its help, what it sets.
const Option kOptions[] = {
    {"--scale", "N",
     "window pixels per screen pixel, 1 to 8 (default: the\n"
     "largest that fits the display, fractions too)",
     [](Options& o, const std::string& v) {
       // The accepted range, 1 to 8, makes the narrowing to int harmless.
       o.scale = static_cast<int>(host::int_value(v, 1, kMaxScale));
     }},
    {"--package", "FILE", "the game's package (default: the one beside the player)",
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
    {"--fullscreen", nullptr, "fill the screen (F11 switches)",
     [](Options& o, const std::string&) { o.fullscreen = true; }},
    {"--kiosk", nullptr,
     "for a child: full screen, no way out but holding\n"
     "Ctrl+Alt+Q for two seconds; the game's exit starts it again",
     [](Options& o, const std::string&) { o.kiosk = true; }},
    {"--shots", "DIR", "where F12 writes (default: the pictures folder)",
     [](Options& o, const std::string& v) { o.shots = v; }},
    {"--version", nullptr, "the version, and nothing else",
     [](Options& o, const std::string&) { o.version = true; }},
    {"--help", nullptr, "this text", [](Options& o, const std::string&) { o.help = true; }, "-h"},
};

}  // namespace

host::DateTime local_time_now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // Fills the local struct above rather than the shared buffer that plain localtime returns.
  localtime_r(&now, &local);
  // std::tm counts years from 1900 and months from 0, so 100 and 0 become the year 2000 and month
  // 1.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

Options parse_options(const std::vector<std::string>& args) {
  Options options;
  // Setters write into a default-built Options, so an option that isn't given keeps its default.
  host::parse_command_line<Options>(kOptions, args, options, nullptr);
  // Each restart of a kiosk session would begin the file anew.
  if (options.kiosk && !options.record.empty()) {
    // Tested after the whole line is parsed, so the order of the two options doesn't matter.
    throw host::OptionError("--kiosk and --record: a kiosk restarts the game, record without it");
  }
  return options;
}

std::string usage() {
  // The option list follows the table by itself, but the key list is written by hand and has to be
  // kept in step with phone_key_for.
  return "usage: vorbix [options]\n" + host::option_help<Options>(kOptions) +
         "keys: arrows; Enter or Space = OK; F1 or Left Ctrl = left soft key;\n"
         "      F2, Escape or Backspace = right soft key; digits and letters;\n"
         "      F11 = full screen; F12 = screenshot. The mouse on the screen is\n"
         "      the pen. Kiosk mode: hold Ctrl+Alt+Q for two seconds to leave.\n";
}

}  // namespace vorbix::desktop
