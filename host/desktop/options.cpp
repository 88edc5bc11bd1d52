#include "host/desktop/options.h"

#include <algorithm>

#include "host/kit/device_profile.h"

namespace vorbix::desktop {
namespace {

constexpr int kMaxScale = 8;

using Option = host::Option<Options>;

// Every option of the player alone once: what it is called, what it takes,
// its help, what it sets. Those that shape the session are the kit's.
const Option kOwnOptions[] = {
    {"--scale", "N",
     "window pixels per screen pixel, 1 to 8 (default: the\n"
     "largest that fits the display, fractions too)",
     [](Options& o, const std::string& v) {
       o.scale = static_cast<int>(host::int_value(v, 1, kMaxScale));
     }},
    {"--soundfont", "FILE",
     "General MIDI soundfont for the tune (default:\n"
     "/usr/share/sounds/sf2/default-GM.sf2, else TimGM6mb.sf2)",
     [](Options& o, const std::string& v) { o.soundfont = v; }},
    {"--mute", nullptr, "no sound", [](Options& o, const std::string&) { o.mute = true; }},
    {"--record", "FILE.scn", "write the session as a scenario that replays it",
     [](Options& o, const std::string& v) { o.record = v; }},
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

const std::vector<Option> kOptions =
    host::joined<Options>(host::kSessionOptions<Options>, kOwnOptions);

}  // namespace

Options parse_options(const std::vector<std::string>& args) {
  Options options;
  host::parse_command_line<Options>(kOptions, args, options, nullptr);
  // Each restart of a kiosk session would begin the file anew.
  if (options.kiosk && !options.record.empty()) {
    throw host::OptionError("--kiosk and --record: a kiosk restarts the game, record without it");
  }
  return options;
}

std::vector<std::string> replay_options(const Options& options) {
  return host::replay_words<Options>(kOptions, options);
}

std::string usage() {
  // A key a row, in two columns: help2man makes a list of them.
  auto row = [](std::string name, const std::string& does) {
    name.resize(std::max<size_t>(name.size() + 2, 18), ' ');
    return "  " + name + does + "\n";
  };
  std::string keys = "\nKeys:\n";
  for (const host::PhoneKey& key : host::kPhoneKeys) {
    // The digits are told in one row below.
    if (host::is_typed(key)) continue;
    keys += row(std::string(key.title), host::keyboard_keys_text(key));
  }
  keys += row("digits, letters", "themselves (the keypad's digits too)") +
          row("F11", "full screen") + row("F12", "screenshot") +
          row("the mouse", "the pen, on the screen") +
          row("Ctrl+Alt+Q", "held two seconds, leaves kiosk mode");
  // Laid out as help2man reads it: the package's man page is made from it.
  return "Usage: vorbix [OPTION]...\n"
         "Vorbix, the alphabet game, in a window drawn as a phone.\n\n"
         "Options:\n" +
         host::option_help<Options>(kOptions) +
         "\nDefaults:\n"
         "  the drive is $XDG_DATA_HOME/vorbix/C, else ~/.local/share/vorbix/C\n"
         "  (made when missing); the clock starts at the local time now\n" +
         keys;
}

}  // namespace vorbix::desktop
