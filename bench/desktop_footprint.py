#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""The desktop player's processor time and resident memory, beside GCompris's,
measured in one run under one Xvfb (what `make bench-desktop` runs).

    bench/desktop_footprint.py BUILD_DIR [--seconds N] [--display WxH]

Measures, one after the other on the same X server:
  - vorbix on learn ABC, muted;
  - vorbix on learn ABC with the tune (FluidSynth rendering into SDL's disk
    audio driver, written to /dev/null at the real-time rate);
  - GCompris (Debian's gcompris-qt) idle on its main menu with its software
    renderer, muted.
Each figure is taken over N seconds (default 30) after the program settles:
processor time from /proc/PID/stat (user + system, every thread) as a share
of one core, and VmRSS from /proc/PID/status.

Set-up: gcompris-qt is installed here and only here (about 80 MB with its
data; root or sudo) when missing; nothing else in the repository needs it.
Exits 1 when a target is not met, 2 when something could not be measured.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

SOUNDFONT = Path("/usr/share/sounds/sf2/TimGM6mb.sf2")
GCOMPRIS = Path("/usr/games/gcompris-qt")
TARGETS = {  # what the player must stay within
    "cpu_muted": 0.5,  # % of one core, learn ABC muted
    "cpu_tune": 1.0,  # % of one core, learn ABC with the tune
    "rss_muted": 40.0,  # MiB
    "rss_tune": 60.0,  # MiB
}
MIB = 1024 * 1024


class Unmeasurable(Exception):
    pass


def install_gcompris():
    if GCOMPRIS.exists():
        return
    print("desktop-footprint: installing gcompris-qt (about 80 MB) to compare with", flush=True)
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    for step in (["update", "-qq"], ["install", "-y", "--no-install-recommends", "gcompris-qt"]):
        subprocess.run(sudo + ["apt-get", "-o", "DPkg::Lock::Timeout=600", *step], env=env,
                       check=True)


class Xvfb:
    def __init__(self, size):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{size}x24", "-nolisten",
             "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise Unmeasurable("Xvfb did not start")
        self.display = ":" + number

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def cpu_ticks(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return int(fields[11]) + int(fields[12])  # utime, stime


def resident_bytes(pid):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) * 1024
    raise Unmeasurable(f"no VmRSS for {pid}")


def measure(process, seconds):
    """Share of one core and resident bytes over `seconds`."""
    if process.poll() is not None:
        raise Unmeasurable(f"{process.args[0]} ended early ({process.returncode})")
    ticks, start = cpu_ticks(process.pid), time.monotonic()
    time.sleep(seconds)
    if process.poll() is not None:
        raise Unmeasurable(f"{process.args[0]} ended while measured ({process.returncode})")
    used = (cpu_ticks(process.pid) - ticks) / os.sysconf("SC_CLK_TCK")
    return 100 * used / (time.monotonic() - start), resident_bytes(process.pid)


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def xdotool(env, *words):
    return subprocess.run(["xdotool", *words], env=env, capture_output=True, text=True).stdout


def say(text):
    print(f"desktop-footprint: {text}", flush=True)


def vorbix_on_learn_abc(player, env, work, seconds, extra):
    process = subprocess.Popen([player, "--drive", str(work / "C"), *extra], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window = None
        deadline = time.monotonic() + 20
        while not window and time.monotonic() < deadline:
            time.sleep(0.2)
            window = xdotool(env, "search", "--onlyvisible", "--name", "^Vorbix$").split()
        if not window:
            raise Unmeasurable("no Vorbix window appeared")
        xdotool(env, "key", "--window", window[0], "5")  # welcome -> menu
        time.sleep(2)
        xdotool(env, "key", "--window", window[0], "Return")  # the menu's focus: learn ABC
        time.sleep(3)
        return measure(process, seconds)
    finally:
        stop(process)


def gcompris_on_menu(env, work, seconds):
    env = dict(env, HOME=str(work / "gcompris-home"), XDG_CONFIG_HOME="", XDG_DATA_HOME="",
               XDG_CACHE_HOME="")
    Path(env["HOME"]).mkdir()
    process = subprocess.Popen([str(GCOMPRIS), "--software-renderer", "--mute", "--window"],
                               env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(15)  # its first start unpacks and loads a good deal
        return measure(process, seconds)
    finally:
        stop(process)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("build", type=Path)
    parser.add_argument("--seconds", type=float, default=30)
    parser.add_argument("--display", default="1366x768", help="the X screen's size")
    args = parser.parse_args()
    player = (args.build / "host" / "desktop" / "vorbix").resolve()
    missing = [tool for tool in ("Xvfb", "xdotool") if not shutil.which(tool)]
    if not player.exists() or missing or not SOUNDFONT.exists():
        print(f"desktop-footprint: needs {player}, Xvfb, xdotool and {SOUNDFONT} "
              "(scripts/install-deps play test)", file=sys.stderr)
        return 2
    install_gcompris()

    xvfb = Xvfb(args.display)
    env = dict(os.environ, DISPLAY=xvfb.display)
    env.pop("WAYLAND_DISPLAY", None)
    rows = {}
    # Each program settles first: the player 5 s, GCompris 15 s.
    total = 3 * args.seconds + 25
    say(f"three programs, {args.seconds:g} s each once settled: about {total / 60:.0f} min in all")
    try:
        with tempfile.TemporaryDirectory(prefix="vorbix-footprint-") as temp:
            work = Path(temp)
            say(f"1 of 3: vorbix on learn ABC, muted ({args.seconds + 5:g} s)")
            rows["muted"] = vorbix_on_learn_abc(player, env, work, args.seconds, ["--mute"])
            say(f"2 of 3: vorbix on learn ABC, with the tune ({args.seconds + 5:g} s)")
            tune_env = dict(env, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE="/dev/null")
            rows["tune"] = vorbix_on_learn_abc(player, tune_env, work, args.seconds, [])
            say(f"3 of 3: GCompris on its main menu ({args.seconds + 15:g} s)")
            rows["gcompris"] = gcompris_on_menu(env, work, args.seconds)
    except Unmeasurable as e:
        print(f"desktop-footprint: {e}", file=sys.stderr)
        return 2
    finally:
        xvfb.close()

    load = ", ".join(f"{v:.2f}" for v in os.getloadavg())
    print(f"\nOn a {args.display} Xvfb, {args.seconds:g} s each; load average {load} "
          f"on {os.cpu_count()} CPUs.\n")
    names = {"muted": "vorbix, learn ABC, muted", "tune": "vorbix, learn ABC, with the tune",
             "gcompris": "GCompris 3.1, main menu, software renderer, muted"}
    width = max(len(name) for name in names.values())
    print(f"  {'program':<{width}}  {'CPU (% of one core)':>19}  {'resident memory':>15}")
    for key, (cpu, rss) in rows.items():
        print(f"  {names[key]:<{width}}  {f'{cpu:.2f} %':>19}  {f'{rss / MIB:.1f} MiB':>15}")
    soundfont = (rows["tune"][1] - rows["muted"][1]) / MIB
    print(f"\nThe tune costs {soundfont:.1f} MiB of resident memory (FluidSynth with the "
          f"{SOUNDFONT.stat().st_size / MIB:.1f} MiB TimGM6mb soundfont loaded).\n")
    verdicts = [
        ("learn ABC muted, CPU", rows["muted"][0], TARGETS["cpu_muted"], "%"),
        ("learn ABC with the tune, CPU", rows["tune"][0], TARGETS["cpu_tune"], "%"),
        ("resident memory muted", rows["muted"][1] / MIB, TARGETS["rss_muted"], " MiB"),
        ("resident memory with the tune", rows["tune"][1] / MIB, TARGETS["rss_tune"], " MiB"),
    ]
    met = True
    for label, value, target, unit in verdicts:
        ok = value <= target
        met &= ok
        print(f"  {label}: {value:.2f}{unit} (target at most {target:g}{unit}: "
              f"{'met' if ok else 'NOT met'})")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
