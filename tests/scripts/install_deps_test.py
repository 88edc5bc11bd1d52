#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""scripts/install-deps: each Makefile target's group exists and installs only
what that entry point needs."""

import re
import subprocess
import sys
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "scripts" / "install-deps"


def run(*args):
    return subprocess.run([str(SCRIPT), *args], capture_output=True, text=True)


def groups():
    listing = run("--list")
    assert listing.returncode == 0, listing.stderr
    return {name: set(packages.split())
            for name, packages in (line.split(":", 1) for line in listing.stdout.splitlines())}


class InstallDepsTest(unittest.TestCase):
    def test_every_group_the_makefile_asks_for_exists(self):
        asked = set(re.findall(r"\bdeps-([\w-]+)", (ROOT / "Makefile").read_text()))
        self.assertTrue(asked)
        self.assertEqual(asked - set(groups()), set())

    def test_play_leaves_out_what_only_other_targets_need(self):
        found = groups()
        self.assertIn("libsdl2-dev", found["play"])
        self.assertIn("timgm6mb-soundfont", found["play"])
        self.assertEqual(found["play"] & (found["arm-check"] | {"libgtest-dev", "xvfb"}), set())
        self.assertLessEqual(found["play"] | found["assets"], found["test"])

    def test_an_unknown_group_is_refused_by_name(self):
        done = run("--dry-run", "play", "no-such-group")
        self.assertEqual(done.returncode, 2)
        self.assertIn("no group 'no-such-group'", done.stderr)


if __name__ == "__main__":
    sys.exit(unittest.main())
