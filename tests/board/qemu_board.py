# SPDX-License-Identifier: Apache-2.0
"""One run of the firmware on QEMU's versatilepb, driven through its devices.

The board boots held (its clock stands at 0, see host/board/test_port.h).
Keys go in as keyboard scancodes through QMP, pen reports as lines on UART1,
and the test port (UART2) lets the clock run to a moment and carries the
board's acknowledgements. UART0, the game's log, goes to a file.
"""

import json
import os
import socket
import struct
import subprocess
import sys
import time

class PhoneKeys:
    """The phone's keys as QEMU names the keyboard keys that press them
    (qcodes), from the device profile as `vorbix-run --keys` prints it; the
    board's keyboard port maps their set 2 scancodes back from the same rows."""

    def __init__(self, runner):
        listing = subprocess.run([runner, "--keys"], check=True, capture_output=True, text=True)
        self.by_name, self.by_code = {}, {}
        for line in listing.stdout.splitlines():
            name, code, *qcodes = line.split()
            self.by_name[name] = self.by_code[int(code)] = qcodes

    def qcodes(self, key):
        """Every qcode for a scenario's key name or code (the first is the
        main key), or None for a key the board's keyboard lacks."""
        if key in self.by_name:
            return self.by_name[key]
        try:
            return self.by_code.get(int(key, 0))
        except ValueError:
            return None


class BoardError(Exception):
    pass


def ram_of(firmware):
    """QEMU's -m for the RAM the firmware was linked for: the end of its C
    heap (`__heap_limit`, which the linker script puts at the end of RAM), so
    a firmware built with another BOARD_RAM is never run on the wrong RAM."""
    with open(firmware, "rb") as f:
        elf = f.read()
    if elf[:6] != b"\x7fELF\x01\x01":
        raise BoardError(firmware + " is not a 32-bit little-endian ELF file")
    shoff, = struct.unpack_from("<I", elf, 0x20)
    shentsize, shnum = struct.unpack_from("<HH", elf, 0x2E)
    sections = [struct.unpack_from("<IIIIIIIIII", elf, shoff + i * shentsize) for i in range(shnum)]
    for _, kind, _, _, offset, size, link, _, _, entsize in sections:
        if kind != 2:  # SHT_SYMTAB
            continue
        names = sections[link][4]
        for at in range(offset, offset + size, entsize):
            name, value = struct.unpack_from("<II", elf, at)
            end = elf.index(b"\0", names + name)
            if elf[names + name:end] == b"__heap_limit":
                return "%dK" % (value // 1024)
    raise BoardError(firmware + " has no __heap_limit symbol: not a firmware of make board")


def qemu_base(firmware, package, drive, ram, held):
    """QEMU with the board and its firmware's command line, no serial ports yet."""
    args = ["vorbix-board", "--package", package]
    if drive:
        args += ["--drive", drive]
    if held:
        args.append("--held")
    return [
        "qemu-system-arm", "-M", "versatilepb", "-m", ram, "-kernel", firmware,
        "-nodefaults", "-display", "none", "-audiodev", "none,id=silent",
        "-global", "pl041.audiodev=silent",
        "-semihosting-config", "enable=on,target=native," + ",".join("arg=" + a for a in args),
        "-rtc", "base=2026-01-01T00:00:00,clock=vm", "-icount", "shift=0,sleep=off",
    ]


def qemu_command(firmware, package, drive, ram, sockets, log):
    return qemu_base(firmware, package, drive, ram, held=True) + [
        "-qmp", "unix:%s,server=on,wait=off" % sockets["qmp"],
        "-serial", "file:" + log,
        "-chardev", "socket,id=pen,path=%s,server=on,wait=on" % sockets["pen"],
        "-serial", "chardev:pen",
        "-chardev", "socket,id=test,path=%s,server=on,wait=on" % sockets["test"],
        "-serial", "chardev:test",
    ]


def run_unheld(firmware, package, ram, timeout=60):
    """(status, UART0 output) of the firmware left to run on its own."""
    done = subprocess.run(qemu_base(firmware, package, "", ram, held=False) + ["-serial", "stdio"],
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout)
    return done.returncode, done.stdout


def connect(path, process, timeout=30):
    deadline = time.monotonic() + timeout
    while True:
        if process.poll() is not None:
            raise BoardError("QEMU ended before its sockets opened (status %d)" % process.returncode)
        try:
            s = socket.socket(socket.AF_UNIX)
            s.connect(path)
            return s
        except OSError:
            s.close()
            if time.monotonic() > deadline:
                raise BoardError("no QEMU socket at " + path)
            time.sleep(0.05)


class Board:
    def __init__(self, firmware, package, drive, folder, ram, timeout=120):
        self.folder = folder
        self.log_path = os.path.join(folder, "uart0.log")
        self.timeout = timeout
        sockets = {name: os.path.join(folder, name + ".sock") for name in ("qmp", "pen", "test")}
        for path in sockets.values():
            if os.path.exists(path):
                os.unlink(path)
        self.stderr = open(os.path.join(folder, "qemu.err"), "w")
        self.process = subprocess.Popen(
            qemu_command(firmware, package, drive, ram, sockets, self.log_path),
            stdin=subprocess.DEVNULL, stdout=self.stderr, stderr=self.stderr)
        try:
            self.qmp = connect(sockets["qmp"], self.process).makefile("rw")
            self.pen = connect(sockets["pen"], self.process)
            self.test = connect(sockets["test"], self.process)
            self.test.settimeout(timeout)
            self.pending = b""
            self.qmp.readline()
            self.ask("qmp_capabilities")
            if self.answer("ready") != "ready":
                raise BoardError("the board did not start: " + self.tail())
        except Exception:
            self.kill()
            raise

    def ask(self, command, **arguments):
        message = {"execute": command}
        if arguments:
            message["arguments"] = arguments
        self.qmp.write(json.dumps(message) + "\n")
        self.qmp.flush()
        while True:
            line = self.qmp.readline()
            if not line:
                raise BoardError("QMP closed during " + command)
            reply = json.loads(line)
            if "error" in reply:
                raise BoardError("QMP %s: %s" % (command, reply["error"].get("desc")))
            if "return" in reply:
                return reply["return"]

    def expect(self, wanted):
        """Waits for the board's line `wanted`, then a number: that number
        (the board's microseconds the delivery took)."""
        line = self.answer(wanted)
        head, _, number = line.rpartition(" ")
        if head != wanted or not number.isdigit():
            raise BoardError("the board answered '%s', not '%s US'" % (line, wanted))
        return int(number)

    def answer(self, wanted):
        while b"\n" not in self.pending:
            try:
                chunk = self.test.recv(256)
            except socket.timeout:
                raise BoardError("the board did not answer '%s' within %d s" % (wanted, self.timeout))
            if not chunk:
                raise BoardError("the board stopped before answering '%s'%s" % (wanted, self.tail()))
            self.pending += chunk
        line, self.pending = self.pending.split(b"\n", 1)
        return line.decode()

    def tail(self):
        try:
            with open(self.log_path, "rb") as f:
                lines = f.read().decode(errors="replace").splitlines()[-3:]
            return ": " + " | ".join(lines)
        except OSError:
            return ""

    def key(self, down, code):
        self.ask("input-send-event", events=[
            {"type": "key", "data": {"down": down, "key": {"type": "qcode", "data": code}}}])
        return self.expect("ok")

    def pen_event(self, word, x, y):
        self.pen.sendall(("%s %d %d\n" % (word, x, y)).encode())
        return self.expect("ok")

    def system_event(self, number):
        self.test.sendall(b"sys %d\n" % number)
        return self.expect("ok")

    def run_to(self, ms):
        self.test.sendall(b"run %d\n" % ms)
        return self.expect("at %d" % ms)

    def screendump(self, path):
        self.ask("screendump", filename=os.path.abspath(path), format="png")

    def end(self):
        """Stops the board; its UART0 output."""
        try:
            self.test.sendall(b"end\n")
            status = self.process.wait(self.timeout)
        finally:
            self.kill()
        if status != 0:
            raise BoardError("the board stopped with status %d%s" % (status, self.tail()))
        with open(self.log_path, "rb") as f:
            return f.read()

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.stderr.close()


if __name__ == "__main__":
    # For shell scripts: prints the -m a firmware needs.
    try:
        print(ram_of(sys.argv[1]))
    except (OSError, BoardError) as e:
        sys.exit("qemu_board: %s" % e)
