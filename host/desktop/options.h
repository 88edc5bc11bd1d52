// The desktop player's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/kit/option_table.h"
#include "host/platform/date_time.h"

namespace vorbix::desktop {

struct Options {
  int scale = 0;  // 0: the largest that fits the display
  std::filesystem::path package;
  std::filesystem::path drive;  // empty: the default drive, or a fresh one when recording
  std::filesystem::path soundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
  bool mute = false;
  std::filesystem::path record;        // empty: no recording
  std::optional<host::DateTime> time;  // empty: the local time at start
  bool fullscreen = false;
  bool kiosk = false;
  std::filesystem::path shots;  // empty: the user's pictures folder
  bool help = false;
  bool version = false;
};

// Throws host::OptionError naming the option and why.
Options parse_options(const std::vector<std::string>& args);
std::string usage();

host::DateTime local_time_now();

}  // namespace vorbix::desktop
