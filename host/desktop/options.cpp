#include "host/desktop/options.h"

#include <algorithm>

#include "host/kit/device_profile.h"

namespace vorbix::desktop {
namespace {

// The help for --scale spells this limit out as text, so the two must be changed together.
constexpr int kMaxScale = 8;

using Option = host::Option<Options>;

// Every option of the player alone once: what it is called, what it takes,
// its help, what it sets. Those that shape the session are the kit's.
const Option kOwnOptions[] = {
    {"--scale", "N",
     "1 to 8 window pixels per screen pixel, nearest-neighbour (default: the largest that fits "
     "the display, fractions too)",
     [](Options& o, const std::string& v) {
       o.scale = static_cast<int>(host::int_value(v, 1, kMaxScale));
     }},
    {"--soundfont", "FILE",
     "General MIDI soundfont for the tune (default: Debian's "
     "`/usr/share/sounds/sf2/default-GM.sf2` when it is there, else `TimGM6mb.sf2` beside it)",
     [](Options& o, const std::string& v) { o.soundfont = v; }},
    {"--mute", nullptr, "no sound at all", [](Options& o, const std::string&) { o.mute = true; }},
    {"--record", "FILE.scn", "write the session as a scenario that replays it to the same pixels",
     [](Options& o, const std::string& v) { o.record = v; }},
    {"--fullscreen", nullptr, "start full screen (F11 switches)",
     [](Options& o, const std::string&) { o.fullscreen = true; }},
    {"--kiosk", nullptr,
     "for a child: full screen, no way out but holding Ctrl+Alt+Q for two seconds; the game's "
     "exit starts it again",
     [](Options& o, const std::string&) { o.kiosk = true; }},
    {"--shots", "DIR", "where F12 writes (default: the user's pictures folder)",
     [](Options& o, const std::string& v) { o.shots = v; }},
    {"--version", nullptr, "print `vorbix` and its version, and nothing else",
     [](Options& o, const std::string&) { o.version = true; }},
    {"--help", nullptr, "print these options and keys",
     [](Options& o, const std::string&) { o.help = true; }, "-h"},
};

// Where the session's options are silent.
const host::OptionDefault kDefaults[] = {
    {"--package",
     "`../share/vorbix/vorbix.pkg` beside the player as installed, else the one the build tree "
     "made"},
    {"--drive",
     "`$XDG_DATA_HOME/vorbix/C`, else `~/.local/share/vorbix/C`, so the sound setting survives "
     "restarts; made when missing, as a named one is"},
    {"--time", "the local time now"},
};

const std::vector<Option> kOptions = host::with_defaults<Options>(
    host::joined<Options>(host::kSessionOptions<Options>, kOwnOptions), kDefaults);

}  // namespace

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

std::span<const host::Option<Options>> option_rows() {
  return kOptions;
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
         host::option_help<Options>(kOptions) + keys;
}

}  // namespace vorbix::desktop
