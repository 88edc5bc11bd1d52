// The user's folders, as the freedesktop.org conventions name them.
#pragma once

#include <filesystem>

namespace vorbix::desktop {

// The pictures folder of xdg-user-dirs (XDG_PICTURES_DIR in
// $XDG_CONFIG_HOME/user-dirs.dirs, else ~/.config/user-dirs.dirs), else
// ~/Pictures. Empty when HOME is not set.
std::filesystem::path pictures_folder();

}  // namespace vorbix::desktop
