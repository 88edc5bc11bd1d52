#!/usr/bin/python3
"""scripts/bench: verdicts reach the terminal, the docs are written only when
asked, and a written section keeps the others and states the machine's load."""

import subprocess
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "scripts" / "bench"

# Stands in for a Google Benchmark executable: writes a fixed report to the
# file given with --benchmark_out.
FAKE = """#!/usr/bin/python3
import json, sys
out = next(a.split("=", 1)[1] for a in sys.argv if a.startswith("--benchmark_out="))
def run(name, ns, rep, **counters):
    return dict(name=name, run_name=name, run_type="iteration", repetition_index=rep,
                iterations=10, real_time=ns, cpu_time=ns, time_unit="ns", **counters)
json.dump({"context": {"section": "Fake figures", "num_cpus": 4, "mhz_per_cpu": 1000,
                       "ratio.1": "time ratio|fast|slow|1.10",
                       "ratio.2": "instruction ratio|slow@instructions|fast@instructions|1.5",
                       "note.1": "a note of its own"},
           "benchmarks": [run("fast", 120, 0, instructions=2000), run("fast", 100, 1, instructions=2000),
                          run("slow", 5000, 0, instructions=4000)]}, open(out, "w"))
"""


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
        done = subprocess.run([str(SCRIPT), *args, "--doc", str(self.doc), str(self.tmp)],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        return done.stdout

    def test_verdicts_are_printed_and_nothing_is_written(self):
        committed = (ROOT / "docs" / "performance.md").read_bytes()
        out = self.bench()
        self.assertIn("time ratio: 0.020 (target at most 1.10: met)", out)
        self.assertIn("instruction ratio: 2.000 (target at most 1.5: NOT met)", out)
        self.assertIn("bench: NOT met: instruction ratio", out)
        self.assertIn("1-minute load average", out)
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
        self.assertIn("| fast | 100 ns | 2,000 |", text)
        self.assertIn("Machine load while it ran: 1-minute load average", text)
        self.assertIn("- instruction ratio: **2.000** (target at most 1.5: NOT met)", text)
        self.assertIn("- a note of its own", text)


if __name__ == "__main__":
    unittest.main()
