/*
 * Works out default paths from three sources: the running executable's location, environment
 * variables and the user's xdg-user-dirs file. An empty path is the common answer for "not known",
 * and helpers pass it up so that callers can test for it instead of catching exceptions. Nothing
 * is created here, and some results are returned without a check that they exist.
 */
#include "host/desktop/folders.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

namespace vorbix::desktop {
namespace {

std::filesystem::path running_executable() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : executable;
}

std::filesystem::path from_environment(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing counts as unset.
  return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

// XDG_PICTURES_DIR="$HOME/Pictures" or an absolute path; a folder set to
// $HOME itself means the user switched it off.
std::filesystem::path configured_pictures(const std::filesystem::path& home) {
  std::filesystem::path config = from_environment("XDG_CONFIG_HOME");
  if (config.empty()) config = home / ".config";
  std::ifstream dirs(config / "user-dirs.dirs");
  const std::string prefix = "XDG_PICTURES_DIR=\"";
  for (std::string line; std::getline(dirs, line);) {
    // The length test rejects a line that is the prefix alone, whose opening quote would otherwise
    // pass for the closing one and make the length below wrap.
    if (line.rfind(prefix, 0) != 0 || line.size() < prefix.size() + 1 || line.back() != '"') {
      continue;
    }
    std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    if (value.rfind("$HOME", 0) == 0) {
      // Leading slashes must go, because joining an absolute path to home would discard home:
      // "$HOME/Pics" leaves "/Pics", then "Pics", and gives home/Pics.
      std::string rest = value.substr(5);
      while (!rest.empty() && rest.front() == '/') rest.erase(0, 1);
      if (rest.empty()) return {};
      return home / rest;
    }
    // An empty or relative value is passed over, and the search goes on with later lines.
    if (!value.empty() && value.front() == '/') return value;
  }
  return {};
}

}  // namespace

std::filesystem::path default_package() {
  const std::filesystem::path executable = running_executable();
  if (executable.empty()) return {};
  std::error_code error;
  // Paths relative to the executable only, so a package or a moved build
  // tree never depends on where it was built.
  for (const char* relative : {"../share/vorbix/vorbix.pkg", VORBIX_PACKAGE_IN_BUILD}) {
    const std::filesystem::path candidate = executable.parent_path() / relative;
    // The error code makes a missing file a plain false. Normalising is textual:
    // /usr/games/../share/vorbix/vorbix.pkg becomes /usr/share/vorbix/vorbix.pkg.
    if (std::filesystem::is_regular_file(candidate, error)) return candidate.lexically_normal();
  }
  return {};
}

std::filesystem::path runner_beside_player() {
  const std::filesystem::path executable = running_executable();
  if (executable.empty()) return {};
  const std::filesystem::path runner = executable.parent_path() / VORBIX_RUNNER_IN_BUILD;
  std::error_code error;
  return std::filesystem::is_regular_file(runner, error) ? runner.lexically_normal()
                                                         : std::filesystem::path();
}

std::filesystem::path default_drive() {
  if (std::filesystem::path data = from_environment("XDG_DATA_HOME"); !data.empty()) {
    return data / "vorbix" / "C";
  }
  const std::filesystem::path home = from_environment("HOME");
  // An empty home is returned as it is; joining to it would give a path relative to the current
  // directory.
  return home.empty() ? home : home / ".local" / "share" / "vorbix" / "C";
}

std::filesystem::path default_soundfont(const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::path alternative = folder / "default-GM.sf2";
  // The fallback is not checked, so the path returned may name no file.
  return std::filesystem::exists(alternative, error) ? alternative : folder / "TimGM6mb.sf2";
}

std::filesystem::path pictures_folder() {
  const std::filesystem::path home = from_environment("HOME");
  if (home.empty()) return {};
  std::filesystem::path pictures = configured_pictures(home);
  return pictures.empty() ? home / "Pictures" : pictures;
}

}  // namespace vorbix::desktop
