# SPDX-License-Identifier: Apache-2.0
# Sourced by the cross builds' library scripts (build-wasm-deps, arm-sysroot):
# says which Debian version a library of the cross build comes from and how it
# stands against the native build's, the machine's installed package. The two
# can differ: Debian's security archive keeps only its newest upload.
#
#   say_version SCRIPT LIBRARY VERSION NATIVE_PACKAGE

say_version() {
  local script=$1 library=$2 version=$3 native_package=$4 native
  native=$(dpkg-query -W -f='${Version}' "$native_package" 2>/dev/null || true)
  if [ -z "$native" ]; then
    echo "$script: $library $version (no native $native_package installed to compare)"
  elif [ "$native" = "$version" ]; then
    echo "$script: $library $version, as the native build's $native_package"
  else
    echo "$script: $library $version, where the native build has $native_package $native"
  fi
}

# The same for libraries built from the Debian source packages unpacked in
# $src, each named with its native package:
#   say_source_versions SCRIPT SOURCE:NATIVE_PACKAGE...
say_source_versions() {
  local script=$1 pair name version
  shift
  for pair in "$@"; do
    name=${pair%%:*}
    version=$(sed -n 's/^Version: //p' "$src/$name"_*.dsc 2>/dev/null | head -n 1 || true)
    say_version "$script" "$name" "${version:-of unknown version}" "${pair#*:}"
  done
}
