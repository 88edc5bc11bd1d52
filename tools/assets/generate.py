#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""Writes every resource of the game's package into assets/package, the
desktop package's launcher icons into assets/icons, and the host's platform
font into host/platform/platform_font.cpp.

Run with Debian's /usr/bin/python3 (python3-pil, python3-mido and the
fonts-noto-color-emoji, fonts-lato, fonts-dejavu-core packages): `make
assets`. The output is the same bytes on every run; the files are
committed, so a build needs no Python.

  generate.py                  write them all
  generate.py --sheet FILE.png  write only a contact sheet of the package as
                                it is in assets/package (nothing else)
  generate.py --check           regenerate into a scratch directory and fail
                                unless it matches the committed files
"""

import argparse
import filecmp
import sys
import tempfile
from pathlib import Path

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parent))

import buttons  # noqa: E402
import common as c  # noqa: E402
import fonts  # noqa: E402
import pictures  # noqa: E402
import platform_font  # noqa: E402
import screens  # noqa: E402
import tune  # noqa: E402
import words  # noqa: E402

CREDITS_NOTICE = """Vorbix - credits for the artwork in this package

Word pictures, menu pictures, the welcome picture and the loading picture
contain Noto Color Emoji artwork, (c) Google Inc., Apache License 2.0;
resized and converted to GIF/JPEG.
Titles and letters are drawn with Lato, (c) Lukasz Dziedzic, SIL Open Font
License 1.1.
The font strips and the handset font are rendered from DejaVu Sans, (c)
Bitstream, Inc. (Bitstream Vera licence) and the DejaVu authors; they are
not Bitstream or Vera fonts.
The tune is our arrangement of the traditional melody "Ah ! vous dirai-je,
maman" (1761, public domain).
"""


def build_all():
    c.PACKAGE.mkdir(parents=True, exist_ok=True)
    for old in c.PACKAGE.glob("*"):
        old.unlink()
    background = screens.build()
    buttons.build(background)
    words.build()
    pictures.build()
    fonts.build()
    tune.build()
    c.write("credits.txt", CREDITS_NOTICE.replace("\n", "\r\n").encode("ascii"))
    platform_font.build()
    pictures.build_launcher_icons()


def check():
    """0 when a fresh run reproduces the committed files byte for byte."""
    committed_package, committed_icons, committed_font = c.PACKAGE, c.ICONS, platform_font.OUT
    committed_web_icons = c.WEB_ICONS
    with tempfile.TemporaryDirectory() as scratch:
        c.PACKAGE = Path(scratch) / "package"
        c.ICONS = Path(scratch) / "icons"
        c.WEB_ICONS = Path(scratch) / "web"
        platform_font.OUT = Path(scratch) / "platform_font.cpp"
        build_all()
        faults = []
        for fresh_dir, committed_dir in ((c.PACKAGE, committed_package),
                                         (c.ICONS, committed_icons),
                                         (c.WEB_ICONS, committed_web_icons)):
            fresh = sorted(p.name for p in fresh_dir.iterdir())
            committed = sorted(p.name for p in committed_dir.iterdir())
            faults += [f"only generated: {n}" for n in sorted(set(fresh) - set(committed))]
            faults += [f"only committed: {n}" for n in sorted(set(committed) - set(fresh))]
            faults += [f"differs: {n}" for n in sorted(set(fresh) & set(committed))
                       if not filecmp.cmp(fresh_dir / n, committed_dir / n, shallow=False)]
        if not filecmp.cmp(platform_font.OUT, committed_font, shallow=False):
            faults.append(f"differs: {committed_font}")
    for fault in faults:
        print(f"assets: {fault}", file=sys.stderr)
    if faults:
        print("assets: the committed files are not what the generator makes; run `make assets`",
              file=sys.stderr)
    else:
        print(f"assets: the resources, the launcher icons and the platform font reproduce "
              "exactly")
    return 1 if faults else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    what = ap.add_mutually_exclusive_group()
    what.add_argument("--sheet", type=Path, metavar="FILE.png",
                      help="write only a contact sheet of assets/package as it is")
    what.add_argument("--check", action="store_true", help="compare a fresh run with the files")
    args = ap.parse_args()
    if args.check:
        sys.exit(check())
    if args.sheet:
        import sheet
        args.sheet.parent.mkdir(parents=True, exist_ok=True)
        sheet.contact_sheet(args.sheet)
        print(f"assets: contact sheet of {c.PACKAGE} in {args.sheet}")
        return
    build_all()
    files = sorted(c.PACKAGE.iterdir())
    total = sum(f.stat().st_size for f in files)
    print(f"assets: {len(files)} resources, {total} bytes ({total / 1024:.1f} KiB) in {c.PACKAGE}")


if __name__ == "__main__":
    main()
