#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""The Debian package as a Debian packager checks it, then installed and played.

    package_test.py --vorbix EXE --runner EXE --source DIR

The package is built twice by packaging/build-deb (what `make package` runs),
from two copies of the source tree at different paths: the two must be the
same bytes. Then lintian, hardening-check, appstreamcli and
desktop-file-validate judge it, and the player, unpacked into a scratch root,
plays with the source and build trees out of its reach (under Xvfb).

Exits 0 on success, 1 on a failure, 77 when a tool is missing (skipped).
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

from PIL import Image

from player_test import SKIP, Player, Xvfb, check, menu_references, outcome

APP_ID = "org.vorbix.Vorbix"
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
TOOLS = ("git", "dpkg-deb", "dpkg-buildflags", "dpkg-shlibdeps", "dpkg-gencontrol", "help2man",
         "lintian", "hardening-check", "appstreamcli", "desktop-file-validate", "unshare", "Xvfb",
         "xdotool", "import")


def copy_source(source, into):
    """The source tree's files as git sees them (committed or not, ignored ones
    left out), as a release tarball would carry them."""
    listed = subprocess.run(["git", "-C", str(source), "ls-files", "-z", "--cached", "--others",
                             "--exclude-standard"], capture_output=True, check=True).stdout
    for name in filter(None, listed.decode().split("\0")):
        path = source / name
        if path.is_file():
            (into / name).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(path, into / name, follow_symlinks=False)
    return into


def build_deb(tree, out, epoch):
    env = dict(os.environ, SOURCE_DATE_EPOCH=epoch, CMAKE_BUILD_PARALLEL_LEVEL="2")
    made = subprocess.run([str(tree / "packaging" / "build-deb"), str(out)], env=env,
                          capture_output=True, text=True)
    check(made.returncode == 0, f"build-deb in {tree}: {made.stdout[-3000:]}{made.stderr}")
    return next(out.glob("vorbix_*.deb"))


def differing_members(first, second, work):
    roots = []
    for n, deb in enumerate((first, second)):
        root = work / f"diff{n}"
        subprocess.run(["dpkg-deb", "-R", str(deb), str(root)], check=True)
        roots.append(root)
    names = sorted(p.relative_to(roots[0]) for p in roots[0].rglob("*") if p.is_file())
    return [str(n) for n in names
            if not (roots[1] / n).is_file() or (roots[0] / n).read_bytes() != (roots[1] / n).read_bytes()]


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


def check_package(deb, root, trees, source):
    lint = run(["lintian", "-EIL", "+pedantic", "--tag-display-limit", "0", str(deb)])
    tags = [line for line in lint.stdout.splitlines() if re.match(r"^[A-Z]: ", line)]
    check(lint.returncode == 0 and not tags, "lintian: " + "\n".join(tags) + lint.stderr)

    player = root / "usr" / "games" / "vorbix"
    # Control flow protection is not among the flags Debian 12's
    # dpkg-buildflags gives (nor stack clash protection, which this
    # hardening-check only reports), so it is not asked for here.
    hardening = run(["hardening-check", "--nocfprotection", str(player)])
    check(hardening.returncode == 0, "hardening-check: " + hardening.stdout)
    for path in root.rglob("*"):
        if path.is_file():
            data = path.read_bytes()
            for tree in trees:
                check(str(tree).encode() not in data, f"{path.name} holds the build path {tree}")

    share = root / "usr" / "share"
    entry = share / "applications" / f"{APP_ID}.desktop"
    checked = run(["desktop-file-validate", str(entry)])
    check(checked.returncode == 0 and not checked.stdout, "desktop-file-validate: " + checked.stdout)
    checked = run(["appstreamcli", "validate", "--pedantic", "--no-net",
                   str(share / "metainfo" / f"{APP_ID}.metainfo.xml")])
    # The one pedantic note left: the id's capitals, which the launcher, the
    # icons and the window class share, as GNOME's own games spell theirs.
    notes = [line for line in checked.stdout.splitlines() if re.match(r"^[EWIP]: ", line)
             and "cid-contains-uppercase-letter" not in line]
    check(checked.returncode == 0 and not notes, "appstreamcli: " + checked.stdout)
    for size in ICON_SIZES:
        icon = share / "icons" / "hicolor" / f"{size}x{size}" / "apps" / f"{APP_ID}.png"
        check(icon.is_file() and Image.open(icon).size == (size, size),
              f"no {size}x{size} icon at {icon}")
    check((share / "icons" / "hicolor" / "scalable" / "apps" / f"{APP_ID}.svg").is_file(),
          "no scalable icon")

    # Every licence and every font package the credits name has its place in
    # the machine-readable copyright file.
    copyright = (share / "doc" / "vorbix" / "copyright").read_text()
    licences = [p.stem for p in (source / "assets" / "licenses").glob("*.txt")]
    fonts = re.findall(r"\(Debian package ([a-z0-9-]+)", (source / "assets" / "CREDITS").read_text())
    check(fonts, "the credits name no font package")
    for name in licences:
        check(f"\nLicense: {name}\n" in copyright, f"the copyright file has no {name} licence text")
    for name in fonts:
        check(name in copyright, f"the copyright file does not cover {name}")


def check_installed(args, display, work, deb, root, hide):
    def field(name):
        return run(["dpkg-deb", "-f", str(deb), name], check=True).stdout.strip()

    depends = field("Depends")
    for package in ("libsdl2-2.0-0", "libfluidsynth3", "timgm6mb-soundfont | sf2-soundfont-gm"):
        check(package in depends, f"the package does not depend on {package}: {depends}")
    player = root / "usr" / "games" / "vorbix"
    version = run(hide + [str(player), "--version"])
    check(version.stdout == f"vorbix {field('Version')}\n",
          f"vorbix --version says {version.stdout!r}{version.stderr}, the package {field('Version')}")
    # The runner is not in the package, so the help must not send anyone to it.
    help_text = run(hide + [str(player), "--help"]).stdout
    check("--record" in help_text and "vorbix-run" not in help_text,
          "the installed player's help names what the package lacks:\n" + help_text)

    expected = menu_references(args, work)
    home, data = work / "home", work / "data"
    played = Player(args, display, work, ["--mute"], command=hide + [str(player)],
                    env={"HOME": str(home), "XDG_DATA_HOME": str(data)})
    try:
        played.wait_for_screen(expected["welcome"], "the installed player's welcome screen")
        played.key("5")
        played.wait_for_screen(expected["menu"], "the installed player's menu")
        played.close_window()
        played.wait_exit()
    finally:
        played.kill()
    check((data / "vorbix" / "C" / "zanto_lrng.dat").is_file(),
          "the installed player kept no settings in the XDG data folder")


def test_package(args, work):
    source = Path(args.source).resolve()
    # A private mount namespace in which an empty tmpfs covers the source
    # tree, the build tree inside it included.
    hide = ["unshare", "--mount", "--map-root-user", "sh", "-c",
            'mount -t tmpfs tmpfs "$1" && shift && exec "$@"', "sh", str(source)]
    probe = run(hide + ["true"])
    if probe.returncode != 0:
        print("skipped: cannot hide the build tree (unshare: " + probe.stderr.strip() + ")")
        return SKIP

    epoch = run(["git", "-C", str(source), "log", "-1", "--format=%ct"], check=True).stdout.strip()
    trees = [copy_source(source, work / "a" / "vorbix"),
             copy_source(source, work / "b" / "elsewhere" / "vorbix-1.0.0")]
    with ThreadPoolExecutor(2) as pool:
        debs = list(pool.map(lambda tree: build_deb(tree, tree.parent / "out", epoch), trees))
    first, second = (deb.read_bytes() for deb in debs)
    check(first == second, "two builds from the same sources differ in: " +
          ", ".join(differing_members(*debs, work)))

    root = work / "root"
    subprocess.run(["dpkg-deb", "-x", str(debs[0]), str(root)], check=True)
    check_package(debs[0], root, trees, source)
    xvfb = Xvfb()
    try:
        check_installed(args, xvfb.display, work, debs[0], root, hide)
    finally:
        xvfb.close()
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vorbix", required=True)
    parser.add_argument("--runner", required=True)
    parser.add_argument("--source", required=True)
    args = parser.parse_args()
    args.vorbix, args.runner = (str(Path(p).resolve()) for p in (args.vorbix, args.runner))
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print("skipped: missing " + ", ".join(missing))
        return SKIP
    with tempfile.TemporaryDirectory(prefix="vorbix-package-") as temp:
        return outcome(lambda: test_package(args, Path(temp)))


if __name__ == "__main__":
    sys.exit(main())
