// The desktop player's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/core/platform.h"

namespace vorbix::desktop {

struct Options {
  int scale = 0;  // 0: the default scale, shrunk to fit the display
  std::filesystem::path package;
  std::filesystem::path drive;  // empty: the default drive, or a fresh one when recording
  std::filesystem::path soundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  bool mute = false;
  std::filesystem::path record;        // empty: no recording
  std::optional<host::DateTime> time;  // empty: the local time at start
  bool help = false;
};

// A command line the player cannot run with; the message says why.
class OptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

Options parse_options(const std::vector<std::string>& args);
std::string usage();

// "YYYY-MM-DD HH:MM:SS", every field in its calendar range.
std::optional<host::DateTime> parse_date_time(const std::string& text);
std::string format_date_time(const host::DateTime& time);
host::DateTime local_time_now();

// Where the settings survive restarts: $XDG_DATA_HOME/vorbix/C, else
// ~/.local/share/vorbix/C. Empty when neither variable is set.
std::filesystem::path default_drive();

}  // namespace vorbix::desktop
