# SPDX-License-Identifier: Apache-2.0
# Sourced by the scripts that build C libraries from Debian's own source
# packages (scripts/build-wasm-deps, scripts/board-deps). Needs private-apt.sh
# sourced first, and $root (the private apt's home) and $src (where sources
# unpack) set.

# Pinned: every build for another machine must decode exactly as the native
# one does, so each is the native build's upstream release (a later Debian
# revision of it when the archive no longer has the machine's: the scripts
# say so, scripts/lib/native-version.sh).
libjpeg=1:2.1.5-2
giflib=5.2.1-2.5+deb12u1
zlib=1:1.2.13.dfsg-1
libpng=1.6.39-2+deb12u5

# Debian's source lists, read on a private apt: the machine's own is left as
# it is.
read_sources() {
  private_apt "$root/apt" >&2 <<LIST
deb-src [signed-by=$debian_keyring] http://deb.debian.org/debian bookworm main
deb-src [signed-by=$debian_keyring] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=$debian_keyring] http://deb.debian.org/debian-security bookworm-security main
LIST
}

# Unpacks source package $1 at version $2 into $src and prints its folder.
# The security archive keeps only its newest upload: when the pinned one is
# gone, the newest upload of the same upstream release is taken.
fetch() {
  local name=$1 version=$2 upstream
  upstream=${version#*:}
  upstream=${upstream%-*}
  upstream=${upstream%.dfsg}
  if ! ls -d "$src/$name-$upstream"* >/dev/null 2>&1; then
    read_sources
    local listed available
    # A version listed by more than one suite appears more than once.
    listed=$(apt-cache "${apt_options[@]}" showsrc "$name" | sed -n 's/^Version: //p')
    available=$(grep -Fx -e "$version" <<<"$listed" | head -n 1 || true)
    [ -n "$available" ] || available=$(grep -F -e ":$upstream" -e "$upstream" <<<"$listed" |
      sort -V | tail -n 1)
    [ -n "$available" ] || { echo "$(basename "$0"): no source of $name $version" >&2; exit 1; }
    [ "$available" = "$version" ] || echo "$(basename "$0"): $name $version is gone, using $available" >&2
    (cd "$src" && apt-get "${apt_options[@]}" source -qq --only-source "$name=$available" >&2)
  fi
  ls -d "$src/$name-$upstream"* | head -n 1
}
