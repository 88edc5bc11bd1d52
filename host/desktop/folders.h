// SPDX-License-Identifier: Apache-2.0
// Where the player finds its files and keeps the user's: its own beside the
// executable, the user's where the freedesktop.org conventions put them.
#pragma once

#include <filesystem>

namespace vorbix::desktop {

// Where the settings survive restarts: $XDG_DATA_HOME/vorbix/C, else
// ~/.local/share/vorbix/C. Empty when neither variable is set.
std::filesystem::path default_drive();

// The game's package beside the running player: PREFIX/share/vorbix/vorbix.pkg
// for PREFIX/games/vorbix as installed, else the one a build tree makes. Empty
// when neither is there.
std::filesystem::path default_package();

// vorbix-run as a build tree makes it beside the running player, which
// replays a recording; empty when it is not there (an installed player).
std::filesystem::path runner_beside_player();

// The General MIDI soundfont in Debian's soundfont folder: default-GM.sf2,
// the alternative any GM soundfont package may provide, when it is there,
// else TimGM6mb's (the one the package depends on first).
std::filesystem::path default_soundfont(
    const std::filesystem::path& folder = "/usr/share/sounds/sf2");

// The pictures folder of xdg-user-dirs (XDG_PICTURES_DIR in
// $XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs), else
// ~/Pictures. Empty when HOME is not set.
std::filesystem::path pictures_folder();

}  // namespace vorbix::desktop
