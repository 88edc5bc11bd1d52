#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""The docs name what exists: every option of every program's --help, every
subcommand of vorbix-pack and every package the test group adds to the play
group's appear in README.md, and every test that skips under node in
docs/web.md. What the README lists but a program lacks is left to review:
the README names options of make, cmake and the scripts too.

Usage: docs_test.py PROGRAM... (the built executables)"""

import re
import subprocess
import sys
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
# An option at the start of a help line, and its alias after a comma.
OPTION = re.compile(r"^\s+(-{1,2}[a-z][\w-]*)(?:, (-{1,2}[a-z][\w-]*))?", re.M)
# "usage: vorbix-pack build DIR -o FILE" and the lines under it.
SUBCOMMAND = re.compile(r"^(?:usage: |\s+)(vorbix-[\w-]+) ([a-z]+)\b", re.M)
UNIVERSAL = {"--help", "-h"}
# A test's head, and the macro that skips it under node.
TEST_HEAD = re.compile(r"^TEST(?:_F|_P)?\((\w+), (\w+)\)", re.M)
NODE_SKIP = "VORBIX_SKIP_ON_EMULATED_FILES();"


def mentioned(name, text):
    """An option as a word of its own; a subcommand as in a synopsis, followed
    by its first operand's placeholder ("list FILE")."""
    word = name.split(" ")[-1]
    after = r" [A-Z(]" if " " in name else r"(?![\w-])"
    return re.search(r"(?<![\w-])" + re.escape(word) + after, text) is not None


class DocsTest(unittest.TestCase):
    programs = []

    def test_every_option_and_subcommand_is_in_the_readme(self):
        readme = (ROOT / "README.md").read_text()
        for program in self.programs:
            done = subprocess.run([program, "--help"], capture_output=True, text=True,
                                  stdin=subprocess.DEVNULL, timeout=60)
            self.assertEqual(done.returncode, 0, f"{program} --help: {done.stderr}")
            names = {n for pair in OPTION.findall(done.stdout) for n in pair if n} - UNIVERSAL
            names |= {f"{tool} {sub}" for tool, sub in SUBCOMMAND.findall(done.stdout)}
            self.assertTrue(names, f"{program} --help lists no options")
            for name in sorted(names):
                with self.subTest(program=Path(program).name, name=name):
                    self.assertTrue(mentioned(name, readme), f"README.md never names {name}")

    def test_the_packages_of_make_test_are_named(self):
        readme = (ROOT / "README.md").read_text()
        listed = subprocess.run([str(ROOT / "scripts" / "install-deps"), "--list"],
                                capture_output=True, text=True, check=True).stdout
        groups = dict(line.split(": ", 1) for line in listed.splitlines() if ": " in line)
        for package in sorted(set(groups["test"].split()) - set(groups["play"].split())):
            with self.subTest(package=package):
                self.assertTrue(f"`{package}`" in readme, f"README.md never names `{package}`")

    def test_every_test_skipped_under_node_is_named(self):
        web = (ROOT / "docs" / "web.md").read_text()
        skipped = []
        for source in sorted((ROOT / "tests").rglob("*.cpp")):
            text = source.read_text()
            heads = list(TEST_HEAD.finditer(text))
            for at in (m.start() for m in re.finditer(re.escape(NODE_SKIP), text)):
                suite, name = next(h.groups() for h in reversed(heads) if h.start() < at)
                skipped.append(f"{suite}.{name}")
        self.assertTrue(skipped, f"no test calls {NODE_SKIP}: has the macro been renamed?")
        for test in skipped:
            with self.subTest(test=test):
                self.assertTrue(f"`{test}`" in web, f"docs/web.md never names {test}")


if __name__ == "__main__":
    DocsTest.programs = sys.argv[1:]
    del sys.argv[1:]
    unittest.main()
