// SPDX-License-Identifier: Apache-2.0
// The desktop player's command line.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/kit/session_options.h"

namespace vorbix::desktop {

struct Options {
  host::SessionOptions session;
  int scale = 0;                    // 0: the largest that fits the display
  std::filesystem::path soundfont;  // empty: default_soundfont()
  bool mute = false;
  std::filesystem::path record;  // empty: no recording
  bool fullscreen = false;
  bool kiosk = false;
  std::filesystem::path shots;  // empty: the user's pictures folder
  bool help = false;
  bool version = false;
};

// Throws host::OptionError naming the option and why.
Options parse_options(const std::vector<std::string>& args);
std::string usage();
// Every row of the command line, the session's first (the docs are made from them).
std::span<const host::Option<Options>> option_rows();
// The options that shaped the session, as vorbix-run's command line takes them.
std::vector<std::string> replay_options(const Options& options);

}  // namespace vorbix::desktop
