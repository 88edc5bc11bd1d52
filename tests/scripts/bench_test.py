#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""scripts/bench: one summary line and exit status count every target of every
section, a ratio is the median of its repetitions' own, the docs are written
only when asked, and a written section keeps the others and states the
machine's load."""

import contextlib
import importlib.machinery
import importlib.util
import io
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "scripts" / "bench"

# Stands in for a Google Benchmark executable: writes a fixed report to the
# file given with --benchmark_out. "event" took 100, 200 and 110 ns against a
# floor of 100 in its three repetitions: the fastest sides give 1.0, the
# median of the repetitions' own ratios 1.1.
FAKE = """#!/usr/bin/python3
import json, sys
out = next(a.split("=", 1)[1] for a in sys.argv if a.startswith("--benchmark_out="))
def run(name, ns, rep, **counters):
    return dict(name=name, run_name=name, run_type="iteration", repetition_index=rep,
                iterations=10, real_time=ns, cpu_time=ns, time_unit="ns", **counters)
json.dump({"context": {"section": "Fake figures", "num_cpus": 4, "mhz_per_cpu": 1000,
                       "ratio.1": "event / floor|event|event@floor|1.15",
                       "ratio.2": "instruction ratio|slow@instructions|event@instructions|1.5",
                       "note.1": "a note of its own"},
           "benchmarks": [run("event", 100, 0, floor=100, instructions=2000),
                          run("event", 200, 1, floor=100, instructions=2000),
                          run("event", 110, 2, floor=100, instructions=2000),
                          run("slow", 5000, 0, instructions=4000)]}, open(out, "w"))
"""

# Stands in for a section's command (scripts/web-bench): one section as JSON.
SOURCE = """import json
print(json.dumps({"title": "Made elsewhere", "source": "`elsewhere`", "setting": "as it was",
                  "columns": ["what", "took"], "rows": [["first visit", "93 ms"]],
                  "verdicts": [{"label": "first frame", "value": 93.2, "target": "150",
                                "unit": " ms", "digits": 0}]}))
"""


def load_bench():
    sys.path.insert(0, str(SCRIPT.parent))
    loader = importlib.machinery.SourceFileLoader("bench", str(SCRIPT))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader("bench", loader))
    loader.exec_module(module)
    return module


class BenchTest(unittest.TestCase):
    def setUp(self):
        scratch = tempfile.TemporaryDirectory()
        self.addCleanup(scratch.cleanup)
        self.tmp = Path(scratch.name)
        (self.tmp / "bench").mkdir()
        fake = self.tmp / "bench" / "fake_bench"
        fake.write_text(FAKE)
        fake.chmod(0o755)
        self.doc = self.tmp / "performance.md"

    def bench(self, *args):
        """scripts/bench on the fake executable alone (FILTER), so a web build
        in the tree is not benchmarked."""
        done = subprocess.run([str(SCRIPT), *args, "--doc", str(self.doc), str(self.tmp), "fake"],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 1, "a target is not met: " + done.stderr)
        return done.stdout

    def test_verdicts_are_printed_and_nothing_is_written(self):
        committed = (ROOT / "docs" / "performance.md").read_bytes()
        out = self.bench()
        self.assertIn("event / floor: 1.100 (target at most 1.15: met)", out)
        self.assertIn("instruction ratio: 2.000 (target at most 1.5: NOT met)", out)
        self.assertIn("bench: 1 of 2 targets met\nbench: NOT met: instruction ratio (fake_bench)",
                      out)
        self.assertIn("1-minute load average", out)
        self.assertNotIn("|", out)  # a table for the terminal, not Markdown
        self.assertFalse(self.doc.exists())
        self.assertEqual((ROOT / "docs" / "performance.md").read_bytes(), committed)

    def test_docs_replace_their_own_section_only(self):
        self.doc.write_text("# Perf\n\n<!-- bench:fake_bench -->\nold figures\n"
                            "<!-- /bench:fake_bench -->\n\n<!-- bench:other_bench -->\n"
                            "kept\n<!-- /bench:other_bench -->\n")
        self.bench("--docs")
        text = self.doc.read_text()
        self.assertNotIn("old figures", text)
        self.assertIn("kept", text)
        self.assertIn("| event | 100 ns | 100 | 2,000 |", text)
        self.assertIn("Machine load while it ran: 1-minute load average", text)
        self.assertIn("- instruction ratio: **2.000** (target at most 1.5: NOT met)", text)
        self.assertIn("- a note of its own", text)

    def test_sections_of_commands_count_in_the_one_verdict(self):
        bench = load_bench()
        made = self.tmp / "made"
        made.touch()
        bench.SOURCES = [
            bench.Source("made", [sys.executable, "-c", SOURCE], made, "never said"),
            bench.Source("absent", ["false"], self.tmp / "nothing", "absent: build it first"),
        ]
        sys.argv = ["bench", "--docs", "--doc", str(self.doc), str(self.tmp)]
        out = io.StringIO()
        with contextlib.redirect_stdout(out), self.assertRaises(SystemExit) as exit:
            bench.main()
        self.assertEqual(exit.exception.code, 1)
        out = out.getvalue()
        self.assertIn("first frame: 93 ms (target at most 150 ms: met)", out)
        self.assertIn("bench: 2 of 3 targets met", out)
        self.assertIn("bench: not run: absent: build it first", out)
        self.assertIn("`elsewhere`, as it was. Machine load while it ran:", self.doc.read_text())


if __name__ == "__main__":
    unittest.main()
