# SPDX-License-Identifier: Apache-2.0
# Sourced by the scripts that read Debian's archive without root: apt on a
# private list, state and cache in one folder, changing nothing of the
# machine's own apt.
#
#   private_apt FOLDER [OPTION]... <<LIST
#   deb ... $debian_keyring ...
#   LIST
#
# reads the sources list from standard input, fills `apt_options` for later
# apt-get and apt-cache calls (the OPTIONs first) and reads the lists once.

debian_keyring=/usr/share/keyrings/debian-archive-keyring.gpg

private_apt() {
  local folder
  folder="$(realpath -m "$1")"
  shift
  mkdir -p "$folder/lists/partial" "$folder/cache/archives/partial"
  cat >"$folder/sources.list"
  apt_options=(
    "$@"
    -o "Dir::Etc::SourceList=$folder/sources.list"
    -o "Dir::Etc::SourceParts=/nonexistent"
    -o "Dir::State::Lists=$folder/lists"
    -o "Dir::Cache=$folder/cache"
    -o "Debug::NoLocking=1"
    -o "APT::Sandbox::User=$(id -un)"
  )
  apt-get "${apt_options[@]}" -qq update
}
