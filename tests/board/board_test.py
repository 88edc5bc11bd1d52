#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""board-test: scenarios played on the handset board, checked against the runner.

    tests/board/board_test.py --runner VORBIX_RUN --firmware ELF --package PKG
        [--out DIR] [--jobs N] SCENARIO...

Each scenario runs twice: through vorbix-run (its shots and log), then on
the board through the board's devices (qemu_board.py). Every shot and golden
the board takes from its LCD must equal the runner's picture for the same
scenario (the golden itself for `golden`), the board's log must equal the
runner's, byte for byte, the game's part of the C heap must stay within what
the firmware reserves for it beside the picture cache, and the stack above its
bottom. The runner's own
checks of the game's state (`expect`, `expect-pixel`, `dump`) have no device
to read them on the board and are left to the runner. A scenario that needs what no device of the board
gives (an injected fault, a package without a resource, the heap's marks) is
listed as not playable. Exit status 1 when a played scenario differs.
"""

import argparse
import concurrent.futures
import os
import re
import shlex
import shutil
import subprocess
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import qemu_board  # noqa: E402

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
GOLDEN_DIR = os.path.join(SOURCE, "tests", "scenarios", "golden")
RUNNER_ONLY = {"expect", "expect-pixel", "expect-log", "dump"}
PEN_WORDS = {"press": "press", "release": "release", "move": "move",
             "1": "press", "2": "release", "3": "move"}
KEY_WORDS = {"press": True, "release": False, "2": True, "1": False}


def words_of(line):
    words = []
    for word in line.split():
        if word.startswith("#"):
            break
        words.append(word)
    return words


def read_scenario(path, keys):
    """(commands, why not playable or None, runner options)."""
    options = []
    commands = []
    with open(path) as f:
        for number, line in enumerate(f, 1):
            header = re.match(r"# options: (.*)", line)
            if header:
                options = shlex.split(header.group(1))
            words = words_of(line)
            if not words or words[0] in RUNNER_ONLY:
                continue
            why = unplayable(words, keys)
            if why:
                return None, "line %d: %s" % (number, why), options
            commands.append((number, words))
    if options[::2] != ["--without"] * (len(options) // 2) or len(options) % 2:
        return None, "its options (%s) change the host, not the board's input" % " ".join(options), options
    return commands, None, options


def package_without(names, args, folder):
    """The game's package less the resources `names`, built into `folder`."""
    contents = os.path.join(folder, "contents")
    package = os.path.join(folder, "package.pkg")
    subprocess.run([args.pack, "extract", args.package, contents], check=True, capture_output=True)
    for name in names:
        os.unlink(os.path.join(contents, name))
    subprocess.run([args.pack, "build", contents, "-o", package], check=True, capture_output=True)
    return package


def unplayable(words, keys):
    name = words[0]
    if name in ("start", "wait", "shot", "golden", "sys", "tap", "drive-file"):
        return None
    if name == "key":
        if words[1] not in KEY_WORDS:
            return "key event %s has no key on the keyboard port" % words[1]
        if keys.qcodes(words[2]) is None:
            return "key %s has no key on the keyboard port" % words[2]
        return None
    if name == "pen":
        return None if words[1] in PEN_WORDS else "pen event %s is not a touch report" % words[1]
    return "%s has no device on the board" % name


def rgb565(path):
    """The picture's pixels as RGB565 (the top bits of each 8-bit channel)."""
    image = Image.open(path).convert("RGB")
    return image.size, [(r >> 3) << 11 | (g >> 2) << 5 | b >> 3 for r, g, b in image.getdata()]


def compare(board_png, expected_png):
    """None when equal, else what differs."""
    if not os.path.exists(expected_png):
        return "no picture %s to compare with" % expected_png
    (size, board), (expected_size, expected) = rgb565(board_png), rgb565(expected_png)
    if size != expected_size:
        return "the LCD is %dx%d, the picture %dx%d" % (size + expected_size)
    wrong = [i for i, (a, b) in enumerate(zip(board, expected)) if a != b]
    if not wrong:
        return None
    first = wrong[0]
    return "%d pixels differ, the first at %d,%d (board 0x%04x, expected 0x%04x)" % (
        len(wrong), first % size[0], first // size[0], board[first], expected[first])


def game_log(uart):
    """The game's lines of UART0 and the board's own (`board: ...`)."""
    game, board = [], []
    for line in uart.splitlines(keepends=True):
        (board if line.startswith(b"board: ") else game).append(line)
    return b"".join(game), [line.decode().strip() for line in board]


def over_reservation(marks):
    """What passed its room, from the firmware's high-water marks: the game's
    part of the C heap (the peak less the picture cache's block) past what
    main.cpp reserves for the game, where a board with less RAM to spare
    would run out, or the stack to its very bottom (board.ld), where it
    would have overwritten what lies below."""
    faults = []
    for mark in marks:
        heap = re.search(r"C heap peak (\d+) of \d+ bytes, (\d+) of them reserved for the game", mark)
        cache = re.search(r"picture cache peak \d+ of (\d+) bytes", mark)
        if heap and cache and int(heap.group(1)) - int(cache.group(1)) > int(heap.group(2)):
            faults.append("the game took %d bytes of the C heap beside the picture cache, more than "
                          "the %d reserved for it (host/board/main.cpp)" % (
                              int(heap.group(1)) - int(cache.group(1)), int(heap.group(2))))
        stack = re.search(r"stack peak (\d+) of (\d+) bytes", mark)
        if stack and int(stack.group(1)) >= int(stack.group(2)):
            faults.append("the stack reached its bottom (%s of %s bytes, host/board/board.ld)" %
                          stack.groups())
    return faults


def play(scenario, args):
    name = os.path.splitext(os.path.basename(scenario))[0]
    commands, why, options = read_scenario(scenario, args.keys)
    if why:
        return name, "not playable", why
    out = os.path.join(args.out, name)
    shutil.rmtree(out, ignore_errors=True)
    runner_out, board_out, drive = (os.path.join(out, d) for d in ("runner", "board", "drive"))
    for folder in (runner_out, board_out, drive):
        os.makedirs(folder)
    runner_log = os.path.join(out, "runner.log")
    ran = subprocess.run([args.runner, "--out", runner_out, "--log", runner_log] + options + [scenario],
                         cwd=SOURCE, capture_output=True, text=True)
    if ran.returncode != 0:
        return name, "FAIL", "the runner failed: " + ran.stdout + ran.stderr

    # The drive as the scenario leaves it before the start.
    started = False
    for _, words in commands:
        if words[0] == "start":
            started = True
        elif words[0] == "drive-file" and not started:
            with open(os.path.join(drive, words[1]), "wb") as f:
                f.write(b"" if words[2] == "-" else bytes.fromhex(words[2]))
    if not commands or commands[0][1][0] not in ("start", "drive-file"):
        return name, "not playable", "it does not start with start"

    package = package_without(options[1::2], args, out) if options else args.package
    faults = []
    board = qemu_board.Board(args.firmware, package, drive, board_out, ram=args.ram)
    # Each press of a phone key takes the next of the keyboard keys that press
    # it (and its release the same one), so the board's port is checked for
    # every key of the profile that a scenario's phone key has.
    presses, held = {}, {}
    try:
        now = 0
        for number, words in commands:
            command = words[0]
            if command == "key":
                qcodes, down = args.keys.qcodes(words[2]), KEY_WORDS[words[1]]
                if down or words[2] not in held:
                    turn = presses.get(words[2], 0)
                    presses[words[2]] = turn + 1
                    held[words[2]] = qcodes[turn % len(qcodes)]
                board.key(down, held[words[2]] if down else held.pop(words[2]))
            elif command == "pen":
                board.pen_event(PEN_WORDS[words[1]], int(words[2], 0), int(words[3], 0))
            elif command == "tap":
                board.pen_event("press", int(words[1], 0), int(words[2], 0))
                board.pen_event("release", int(words[1], 0), int(words[2], 0))
            elif command == "wait":
                now += int(words[1], 0)
                board.run_to(now)
            elif command == "sys":
                board.system_event(int(words[1], 0))
            elif command in ("shot", "golden"):
                picture = os.path.join(board_out, words[1] + ".png")
                board.screendump(picture)
                expected = os.path.join(runner_out if command == "shot" else GOLDEN_DIR,
                                        words[1] + ".png")
                fault = compare(picture, expected)
                if fault:
                    faults.append("line %d: %s %s: %s" % (number, command, words[1], fault))
            elif command == "drive-file" and started:
                faults.append("line %d: drive-file after start is not playable" % number)
        uart = board.end()
    except (qemu_board.BoardError, OSError) as e:
        board.kill()
        return name, "FAIL", "%s (QEMU status %s)%s" % (e, board.process.returncode, board.tail())
    log, marks = game_log(uart)
    with open(runner_log, "rb") as f:
        expected_log = f.read()
    if log != expected_log:
        faults.append("the board's log (%s) differs from the runner's (%s)" % (
            board.log_path, runner_log))
    faults += over_reservation(marks)
    detail = "; ".join(faults) if faults else "; ".join(m[len("board: "):] for m in marks)
    return name, "FAIL" if faults else "ok", detail


def refuses_a_missing_package(args):
    """None when the board says it has no package and stops with status 2
    (the platform's exception reaches the firmware's handler), else what it
    did instead."""
    missing = os.path.join(args.out, "no-such.pkg")
    try:
        status, uart = qemu_board.run_unheld(args.firmware, missing, args.ram)
    except subprocess.TimeoutExpired:
        return "the board did not stop without its package"
    said = b"board: cannot run the game: " + missing.encode() + b": cannot read" in uart
    return None if status == 2 and said else "without its package the board ended with status %d: %s" % (
        status, uart.decode(errors="replace").strip()[-300:])


def copies_as_bytes(args):
    """'' when the firmware's memcpy (host/board/memcpy.S), built with
    tests/board/memcpy_check.c, copies every alignment and length as a byte
    loop does on the board; else what went wrong."""
    elf = os.path.join(args.out, "memcpy_check.elf")
    built = subprocess.run(
        ["arm-none-eabi-gcc", "-mcpu=arm926ej-s", "-marm", "-O2", "-ffreestanding", "-fno-builtin",
         "-nostdlib", "-Wl,-Ttext=0x10000",
         os.path.join(SOURCE, "tests", "board", "memcpy_check.c"),
         os.path.join(SOURCE, "host", "board", "memcpy.S"), "-lgcc", "-o", elf],
        capture_output=True, text=True)
    if built.returncode != 0:
        return "the check does not build: " + built.stderr[-500:]
    done = subprocess.run(
        ["qemu-system-arm", "-M", "versatilepb", "-m", "16M", "-nodefaults", "-display", "none",
         "-audiodev", "none,id=silent", "-global", "pl041.audiodev=silent",
         "-semihosting-config", "enable=on,target=native", "-kernel", elf],
        stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=300)
    return "" if done.returncode == 0 else (done.stdout.strip() or "status %d" % done.returncode)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runner", required=True)
    parser.add_argument("--firmware", required=True)
    parser.add_argument("--package", required=True)
    parser.add_argument("--pack", required=True, help="vorbix-pack, for packages without a resource")
    parser.add_argument("--out", default="out/board-test")
    parser.add_argument("--ram", help="QEMU's -m (default: the RAM the firmware is linked for)")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("scenarios", nargs="+")
    args = parser.parse_args()
    args.out = os.path.abspath(args.out)
    args.runner, args.firmware, args.package, args.pack = (
        os.path.abspath(p) for p in (args.runner, args.firmware, args.package, args.pack))
    os.makedirs(args.out, exist_ok=True)
    args.ram = args.ram or qemu_board.ram_of(args.firmware)
    args.keys = qemu_board.PhoneKeys(args.runner)
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        refusal = pool.submit(refuses_a_missing_package, args)
        copies = pool.submit(copies_as_bytes, args)
        results = list(pool.map(lambda s: play(s, args), args.scenarios))
    refused, miscopied = refusal.result(), copies.result()
    print("%-14s a missing package: %s" % ("FAIL" if refused else "ok",
                                           refused or "the board says so and stops (status 2)"))
    print("%-14s memcpy: %s" % ("FAIL" if miscopied else "ok",
                                miscopied or "every alignment and length as a byte loop"))
    for name, verdict, detail in results:
        print("%-14s %s: %s" % (verdict, name, detail))
    played = [r for r in results if r[1] != "not playable"]
    failed = [r for r in played if r[1] == "FAIL"]
    print("board-test: %d of %d played scenarios equal the runner's (%d not playable)" % (
        len(played) - len(failed), len(played), len(results) - len(played)))
    return 1 if failed or not played or refused or miscopied else 0


if __name__ == "__main__":
    sys.exit(main())
