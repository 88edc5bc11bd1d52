// The desktop player's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/core/date_time.h"
#include "host/core/option_table.h"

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

// Throws host::OptionError naming the option and why.
Options parse_options(const std::vector<std::string>& args);
std::string usage();

host::DateTime local_time_now();

// Where the settings survive restarts: $XDG_DATA_HOME/vorbix/C, else
// ~/.local/share/vorbix/C. Empty when neither variable is set.
std::filesystem::path default_drive();

}  // namespace vorbix::desktop
