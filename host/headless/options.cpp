/*
 * Turns the command line into an Options value and produces the help texts. One table, joined from
 * the kit's session options and the runner's own rows, drives the parser, the help and
 * option_rows, so an option is described in a single place. Parsing runs the setter of each option
 * it meets and then checks what no single row can see. session_config later combines the parsed
 * session with the drive chosen for a run.
 */
#include "host/headless/options.h"

#include "host/headless/commands.h"
#include "host/headless/errors.h"
#include "host/kit/device_profile.h"
#include "host/kit/option_table.h"

namespace vorbix::headless {

// The path is fixed when the program is built, through a macro, and so is the source tree used
// below for the goldens.
std::filesystem::path default_package() {
  return VORBIX_DEFAULT_PACKAGE;
}
std::filesystem::path default_golden_dir() {
  return std::filesystem::path(VORBIX_SOURCE_DIR) / "tests" / "scenarios" / "golden";
}

namespace {

using host::OptionError;
using Option = host::Option<Options>;

// Every option of the runner alone once: what it is called, what it takes,
// its help, what it sets. Those that shape the session are the kit's.
const Option kOwnOptions[] = {
    {"--player-rules", nullptr,
     "keys, pen, hides and shows reach the game through the players' session "
     "(`host/kit/session.h`), by their input rules: a key pressed once and released once, every "
     "held key released before a hide, hide and show sent once, the pen clamped to the screen, a "
     "move to where it is and a move or release without a press dropped. A scenario written as a "
     "child plays then gives the trace the desktop player and the page give (see "
     "[docs/testing.md](testing.md#one-input-one-trace)); without it every line reaches the game "
     "as written, so a scenario can give the game what no player would",
     [](Options& o, const std::string&) { o.player_rules = true; }},
    {"--out", "DIR",
     "where `shot` writes, and where a failed `golden` puts its pictures (default `out/shots`)",
     [](Options& o, const std::string& v) { o.out = v; }},
    {"--golden-dir", "DIR",
     "where `golden` reads, and `--update` writes (default: the source tree's "
     "`tests/scenarios/golden`)",
     [](Options& o, const std::string& v) { o.golden_dir = v; }},
    {"--update", nullptr,
     "`golden` rewrites the golden from the screen instead of comparing (default: off, on when "
     "`VORBIX_UPDATE_GOLDENS=1`; see [docs/testing.md](testing.md#goldens))",
     [](Options& o, const std::string&) { o.update = true; }},
    {"--keys", nullptr,
     "print the phone's keys, one a line: its name, its code and QEMU's names of the keyboard "
     "keys that press it (`OK -5 ret kp_enter spc`; the board's tests send these)",
     [](Options& o, const std::string&) { o.keys = true; }},
    {"--help", nullptr, "print these options and the scenario commands",
     [](Options& o, const std::string&) { o.help = true; }},
};

// Where the session's options are silent.
const host::OptionDefault kDefaults[] = {
    {"--package", "the build's `vorbix.pkg`"},
    {"--drive",
     "a fresh temporary directory per file, removed afterwards; a named one must exist, and is "
     "shared by every file of the call"},
    {"--time", "`2026-01-01 00:00:00`"},
};

// Built during static initialization from the two arrays above, so it has to stay below them.
// kDefaults adds default texts to rows that come from the kit, which is why it is applied after
// the join.
const std::vector<Option> kOptions = host::with_defaults<Options>(
    host::joined<Options>(host::kSessionOptions<Options>, kOwnOptions), kDefaults);

}  // namespace

std::string usage() {
  std::string commands = "scenario commands, one a line (docs/scenarios.md):\n";
  // The qualified name is needed because the local string commands hides the function. Reading the
  // command table here puts a new command into the help without a change to this function.
  for (const Command& command : headless::commands()) {
    commands += "  " + std::string(command.usage) + "\n";
  }
  return "usage: vorbix-run [options] SCENARIO.scn...\n" + host::option_help<Options>(kOptions) +
         commands +
         "exit status: 0 every expectation held, 1 one failed, 2 a bad scenario or option\n";
}

// A view of kOptions, not a copy, so it stays valid as long as that table does.
std::span<const host::Option<Options>> option_rows() {
  return kOptions;
}

// One line per key, separated by single blanks: name, code, then the keyboard keys, as in `OK -5
// ret kp_enter spc`.
std::string keys_text() {
  std::string text;
  for (const host::PhoneKey& key : host::kPhoneKeys) {
    text += std::string(key.name) + " " + std::to_string(key.code);
    for (const host::KeyboardKey& keyboard : key.keyboard) {
      // A keyboard key without a QEMU name is left out, so a line may end after the code.
      if (!keyboard.qemu.empty()) text += " " + std::string(keyboard.qemu);
    }
    text += "\n";
  }
  // Capital letters are keys whose code is their character value, so they are generated here: the
  // first line is `A 65 a`.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    // For 'C' the lower-case letter is 67 - 65 + 97 = 99, 'c'. The sum is an int, so it is cast
    // back to char to be added as a letter.
    text += std::string{letter, ' '} + std::to_string(letter) + " " +
            static_cast<char>(letter - 'A' + 'a') + "\n";
  }
  return text;
}

Options parse_options(std::span<const std::string> args) {
  Options options;
  try {
    host::parse_command_line<Options>(
        kOptions, args, options,
        [](Options& o, const std::string& word) { o.scenarios.emplace_back(word); });
  } catch (const OptionError& error) {
    // Rethrown as BadScenario, the one type that main catches, so a bad option ends with the usage
    // and exit status 2.
    throw BadScenario(error.what());
  }
  const auto& drive = options.session.drive;
  // Only a drive that was named is checked, and it is never created here: a missing path fails
  // just as a regular file does.
  if (drive && !std::filesystem::is_directory(*drive)) {
    throw BadScenario("--drive: '" + drive->string() + "' is not a directory");
  }
  // --help and --keys need no scenario, so this test has to come after the whole line is parsed:
  // either option may stand anywhere in it.
  if (options.scenarios.empty() && !options.help && !options.keys) {
    throw BadScenario("no scenario given (see --help)");
  }
  return options;
}

}  // namespace vorbix::headless

namespace vorbix::headless {

// The drive is a parameter and not read from options, because without --drive every scenario file
// runs on a temporary directory of its own.
host::Config session_config(const Options& options, const std::filesystem::path& drive) {
  return host::session_config(options.session, {default_package(), drive, host::DateTime{}});
}

}  // namespace vorbix::headless
