#!/usr/bin/env python3
# SPDX-License-Identifier: Apache-2.0
"""vorbix-run signalled alone (not its process group): its scenario's child
must not run on as an orphan, and the temporary drive must go.

    runner_signals.py VORBIX_RUN
"""
import os
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path


def wait_for(what, test, seconds=20.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = test()
        if value:
            return value
        time.sleep(0.02)
    sys.exit(f"runner_signals: timed out waiting for {what}")


def children_of(pid):
    found = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            fields = (entry / "stat").read_text().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if int(fields[1]) == pid and fields[0] != "Z":
            found.append(int(entry.name))
    return found


def running(pid):
    try:
        state = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[0]
    except OSError:
        return False
    return state != "Z"


def wait_gone(folder, seconds=5.0):
    """What is still in `folder` after up to `seconds`."""
    end = time.monotonic() + seconds
    while any(folder.iterdir()) and time.monotonic() < end:
        time.sleep(0.02)
    return list(folder.iterdir())


def main():
    runner = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory(prefix="vorbix-signals-") as work:
        work = Path(work)
        # Minutes of play: learn ABC's word timer fires every virtual second.
        scenario = work / "long.scn"
        scenario.write_text("start\nkey release OK\nkey release OK\n" + "wait 86400000\n" * 20)
        # SIGKILL cannot be caught: the child, told of its parent's death,
        # removes the drive itself.
        for sent in (signal.SIGTERM, signal.SIGINT, signal.SIGKILL):
            tmp = work / f"tmp-{sent.name}"
            tmp.mkdir()
            env = dict(os.environ, TMPDIR=str(tmp))
            # A session of its own, so the signal reaches the runner alone.
            runner_process = subprocess.Popen([runner, str(scenario)], env=env,
                                              stderr=subprocess.DEVNULL, start_new_session=True)
            child = wait_for("the scenario's child", lambda: children_of(runner_process.pid))[0]
            wait_for("the temporary drive", lambda: any(tmp.iterdir()))
            os.kill(runner_process.pid, sent)
            status = runner_process.wait(timeout=20)
            if status != -sent:
                failures.append(f"{sent.name}: the runner ended with {status}, not of the signal")
            end = time.monotonic() + 10
            while running(child) and time.monotonic() < end:
                time.sleep(0.02)
            if running(child):
                failures.append(f"{sent.name}: the child runs on without the runner")
                os.kill(child, signal.SIGKILL)
            left = wait_gone(tmp)
            if left:
                failures.append(f"{sent.name}: left behind {[p.name for p in left]}")
    for failure in failures:
        print("runner_signals:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
