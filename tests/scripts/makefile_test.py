#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""The Makefile hands CMAKE_ARGS to an existing build tree, and JOBS to every
build and test step.

Usage: makefile_test.py BUILD_DIR (a configured tree under build/, whose name
is its preset)."""

import re
import subprocess
import sys
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


class MakefileTest(unittest.TestCase):
    build_dir = None

    def test_cmake_args_reconfigure_an_existing_tree(self):
        preset = self.build_dir.name
        self.assertTrue((self.build_dir / "CMakeCache.txt").exists())
        for target in ("test", "bench", "play"):
            with self.subTest(target=target):
                plan = subprocess.run(
                    ["make", "-n", "-C", str(ROOT), target, f"PRESET={preset}",
                     "CMAKE_ARGS=-DVORBIX_WERROR=ON"],
                    capture_output=True, text=True, check=True).stdout
                self.assertIn(f"cmake --preset {preset} -DVORBIX_WERROR=ON", plan)

    def test_jobs_reaches_every_build_and_test_step(self):
        makefile = (ROOT / "Makefile").read_text()
        targets = re.search(r"^\.PHONY:(.*)$", makefile, re.M).group(1).split()
        steps = re.compile(r"^(cmake --build|ctest) .*|vorbix-soak .*", re.M)
        for target in targets:
            plan = subprocess.run(["make", "-n", "-C", str(ROOT), target, "JOBS=3"],
                                  capture_output=True, text=True, check=True).stdout
            for step in steps.finditer(plan):
                with self.subTest(target=target, step=step.group(0)):
                    self.assertRegex(step.group(0), r" (-j|--jobs) 3\b")


if __name__ == "__main__":
    MakefileTest.build_dir = Path(sys.argv.pop(1)).resolve()
    unittest.main()
