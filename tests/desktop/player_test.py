#!/usr/bin/python3
# SPDX-License-Identifier: Apache-2.0
"""The desktop player under a real X server (Xvfb), driven with xdotool.

    player_test.py options|session|sound|window|kiosk|framed|same_trace --vorbix EXE --runner EXE
        --source DIR

Exits 0 on success, 1 on a failure, 77 when Xvfb, xdotool, xprop, xwininfo,
ImageMagick's `import` (or, for framed, openbox) is missing (CTest reports the test as skipped).
"""

import argparse
import ctypes
import itertools
import math
import re
import shlex
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

from PIL import Image

SKIP = 77
SCALE = 3  # not the default, so the mapping through the scale is exercised
BODY_W, BODY_H = 268, 484  # the phone, in body units
SCREEN_X, SCREEN_Y, SCREEN_W, SCREEN_H = 14, 20, 240, 320  # in body units
BUTTONS = {"right": (98, 420)}  # centre of a keypad button, in body units
START_TIME = "2026-03-04 05:06:07"
# One child's play for the desktop player, the page and vorbix-run alike.
FIXTURE = Path(__file__).resolve().parents[1] / "same_trace" / "input.scn"
# The X key that presses each phone key the fixture uses.
X_KEYS = {"OK": "Return", "RIGHT": "Right", "LEFT": "Left", "UP": "Up", "DOWN": "Down",
          "LSK": "F1", "RSK": "F2"}
PEN_BUTTON = {"press": "mousedown", "release": "mouseup"}
STAMP = re.compile(r"\d{4}-\d\d-\d\d \d\d:\d\d:\d\d")
QUIT = "-> sysevt(5, 0)"


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Xvfb:
    """A private X server on a free display number, ready for clients."""

    ATTEMPTS = 3

    def __init__(self, size="1000x1600"):
        # Two tests may start servers at the same moment; a server that loses
        # the race for a display number dies, and a fresh one picks another.
        # -noreset: by default the server resets when its last client leaves
        # (the readiness probe, a player before the next), and drops whoever
        # connects meanwhile: the next player finds no display.
        for _ in range(self.ATTEMPTS):
            read_end, write_end = os.pipe()
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", size + "x24",
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_end)
            with os.fdopen(read_end) as pipe:
                number = pipe.readline().strip()
            if number:
                self.display = ":" + number
                if self.wait_until_ready():
                    return
            self.close()
        raise Failure("Xvfb did not start")

    def wait_until_ready(self):
        env = dict(os.environ, DISPLAY=self.display)
        env.pop("WAYLAND_DISPLAY", None)
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline and self.process.poll() is None:
            probe = subprocess.run(["xdotool", "getdisplaygeometry"], env=env,
                                   capture_output=True)
            if probe.returncode == 0:
                return True
            time.sleep(0.1)
        return False

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait(timeout=10)


class Player:
    """One vorbix process on the X server, seen through xdotool and import."""

    def __init__(self, args, display, workdir, extra, env=None, scale=SCALE, command=None):
        self.display = display
        self.env = dict(os.environ, DISPLAY=display, **(env or {}))
        # Under AddressSanitizer: the libraries SDL loads at run time (D-Bus, the
        # X and GL drivers) keep allocations to the end, and once unloaded they
        # cannot be named in a suppression. Every other check stays on.
        self.env["ASAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"),
                                                          "detect_leaks=0"]))
        self.env.pop("WAYLAND_DISPLAY", None)
        self.stderr_path = workdir / "vorbix.stderr"
        self.stdout_path = workdir / "vorbix.stdout"
        self.process = subprocess.Popen(
            [*(command or [args.vorbix]), *(["--scale", str(scale)] if scale else []),
             "--time", START_TIME] + extra,
            cwd=workdir, env=self.env, stdout=open(self.stdout_path, "w"),
            stderr=open(self.stderr_path, "w"))
        self.window = self.find_window()
        self.workdir = workdir

    def xdotool(self, *words):
        return subprocess.run(["xdotool", *words], env=self.env, check=True,
                              capture_output=True, text=True, timeout=20).stdout

    def find_window(self):
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            check(self.process.poll() is None, "vorbix ended: " + self.stderr())
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Vorbix$"],
                                   env=self.env, capture_output=True, text=True).stdout.split()
            if found:
                return found[0]
            time.sleep(0.1)
        raise Failure("no Vorbix window appeared")

    def stderr(self):
        return self.stderr_path.read_text()

    def key(self, name):
        self.xdotool("key", "--window", self.window, name)

    def click(self, x, y):
        """Clicks at a window point (window pixels)."""
        self.xdotool("mousemove", "--window", self.window, str(x), str(y))
        self.xdotool("click", "1")

    def size(self):
        words = self.xdotool("getwindowgeometry", self.window).split()
        width, height = words[words.index("Geometry:") + 1].split("x")
        return int(width), int(height)

    def wait_for_size(self, size, failure):
        """Polls until the window is `size` (window managers resize late), or fails."""
        deadline = time.monotonic() + 5
        while self.size() != size and time.monotonic() < deadline:
            time.sleep(0.1)
        check(self.size() == size, f"{failure}: {self.size()}")

    def click_button(self, name):
        x, y = BUTTONS[name]
        self.click(*Placement(self.size()).point(x, y))

    def tap_screen(self, x, y):
        """The pen at a screen pixel: the middle of its scaled square."""
        self.click(*Placement(self.size()).screen_pixel_centre(x, y))

    def capture(self, window=None):
        path = self.workdir / "capture.png"
        subprocess.run(["import", "-window", window or self.window, str(path)], env=self.env,
                       check=True, timeout=20)
        return Image.open(path).convert("RGB")

    def screen(self, image=None):
        """The game's screen as the window shows it, one value per screen pixel."""
        image = image or self.capture()
        placement = Placement(image.size)
        pixels = image.load()
        return [[pixels[placement.screen_pixel_centre(x, y)] for x in range(SCREEN_W)]
                for y in range(SCREEN_H)]

    def wait_for_screen(self, expected, name):
        """Polls until the window shows `expected` (rows of RGB), or fails."""
        deadline = time.monotonic() + 10
        mismatches = None
        while time.monotonic() < deadline:
            mismatches = differences(self.screen(), expected)
            if mismatches == 0:
                return
            time.sleep(0.2)
        raise Failure(f"the window never showed {name}: {mismatches} pixels differ")

    def wait_for_change(self, before, name):
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            if differences(self.screen(), before) > 1000:
                return
            time.sleep(0.2)
        raise Failure(f"the window never showed {name}")

    def close_window(self):
        """What the window's close button does: WM_DELETE_WINDOW."""
        x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.c_void_p]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                        ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                        ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
                        ("pad", ctypes.c_long * 12)]  # an XEvent is 24 longs

        display = x11.XOpenDisplay(self.display.encode())
        check(display, "cannot open the X display")
        event = ClientMessage()
        event.type = 33  # ClientMessage
        event.display = display
        event.window = int(self.window)
        event.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.format = 32
        event.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(display, int(self.window), 0, 0, ctypes.byref(event))
        x11.XFlush(display)
        x11.XCloseDisplay(display)

    def destroy_window(self):
        """Another client destroys the player's window, as any client may."""
        x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        display = x11.XOpenDisplay(self.display.encode())
        check(display, "cannot open the X display")
        x11.XDestroyWindow(display, int(self.window))
        x11.XSync(display, 0)
        x11.XCloseDisplay(display)

    def viewable(self):
        shown = subprocess.run(["xwininfo", "-id", self.window], env=self.env,
                               capture_output=True, text=True).stdout
        return "Map State: IsViewable" in shown

    def name(self):
        return Path(f"/proc/{self.process.pid}/comm").read_text().strip()

    def wait_exit(self):
        try:
            code = self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise Failure("vorbix did not end after its window was closed")
        check(code == 0, f"vorbix exited with {code}: {self.stderr()}")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class Placement:
    """Where the player draws the phone in a window of `size`: the largest
    body that fits, centred, each edge rounded on its own."""

    def __init__(self, size):
        width, height = size
        self.scale = min(width / BODY_W, height / BODY_H)
        self.x = self.y = 0
        self.x = (width - self.edge(BODY_W, 0)) // 2
        self.y = (height - self.edge(BODY_H, 0)) // 2

    def edge(self, at, origin):
        return origin + math.floor(at * self.scale + 0.5)

    def point(self, x, y):
        return self.edge(x, self.x), self.edge(y, self.y)

    def rect(self, x, y, w, h):
        left, top = self.point(x, y)
        right, bottom = self.point(x + w, y + h)
        return left, top, right, bottom

    def screen_pixel_centre(self, x, y):
        left, top, right, bottom = self.rect(SCREEN_X, SCREEN_Y, SCREEN_W, SCREEN_H)
        return (left + int((x + 0.5) * (right - left) / SCREEN_W),
                top + int((y + 0.5) * (bottom - top) / SCREEN_H))


def differences(actual, expected):
    """Pixels whose channels differ by more than rounding 565 to 888 allows."""
    return sum(1 for row_a, row_e in zip(actual, expected) for a, e in zip(row_a, row_e)
               if max(abs(p - q) for p, q in zip(a, e)) > 8)


def rows_of(path):
    image = Image.open(path).convert("RGB")
    pixels = image.load()
    return [[pixels[x, y] for x in range(image.width)] for y in range(image.height)]


def run_scenario(args, scenario, out, drive):
    drive.mkdir(parents=True, exist_ok=True)
    result = subprocess.run([args.runner, "--time", START_TIME, "--drive", str(drive),
                             "--out", str(out), str(scenario)], capture_output=True, text=True)
    check(result.returncode == 0, f"vorbix-run {scenario.name}: {result.stdout}{result.stderr}")


def test_session(args, display, work):
    expected = menu_references(args, work)
    drive = work / "C"  # not there yet: the player makes it
    # F12 follows the user's pictures folder as xdg-user-dirs names it.
    home = work / "home"
    (home / ".config").mkdir(parents=True)
    (home / ".config" / "user-dirs.dirs").write_text('XDG_PICTURES_DIR="$HOME/Bilder"\n')
    player = Player(args, display, work, ["--mute", "--drive", str(drive),
                                          "--record", str(work / "session.scn")],
                    env={"HOME": str(home), "XDG_CONFIG_HOME": ""})
    try:
        player.wait_for_screen(expected["welcome"], "the welcome screen")
        # Held long enough for the X server to repeat it; its release starts.
        player.xdotool("keydown", "--window", player.window, "5")
        time.sleep(1)
        player.xdotool("keyup", "--window", player.window, "5")
        player.wait_for_screen(expected["menu"], "the main menu")
        player.click_button("right")
        player.wait_for_screen(expected["menu-right"], "the menu's focus moved right")
        player.tap_screen(29, 293)
        player.wait_for_screen(expected["sound-off"], "the sound switched off")
        # Find the word: its letter and pictures come from the clock's seed.
        player.key("Return")
        player.wait_for_change(expected["sound-off"], "the find-the-word screen")
        player.key("F12")
        # An answer, and the feedback timer's second after it.
        player.key("Return")
        time.sleep(1.5)
        player.key("F12")
        player.key("Escape")
        player.wait_for_screen(expected["sound-off"], "the menu again")
        # Hidden and shown again: the game builds its screen anew.
        player.xdotool("windowunmap", "--sync", player.window)
        player.xdotool("windowmap", "--sync", player.window)
        player.wait_for_screen(expected["sound-off"], "the menu after hiding")
        player.key("F12")
        player.close_window()
        player.wait_exit()
    finally:
        player.kill()

    settings = drive / "zanto_lrng.dat"
    check(settings.is_file() and settings.stat().st_size == 159,
          "no 159-byte settings file in the drive")
    shots = [home / "Bilder" / f"vorbix-00{n}.png" for n in (1, 2, 3)]
    check(all(shot.is_file() for shot in shots), "F12 wrote no screenshots")
    check(rows_of(shots[2]) == expected["sound-off"], "the screenshot is not the game's screen")
    check("screenshot written to " + str(shots[0]) in player.stderr(),
          "the player did not say where the screenshot went")

    session = (work / "session.scn").read_text()
    for line in ("start", "key release 5", "key release OK", "key release RIGHT", "pen press 29 293",
                 "pen release 29 293",
                 "key release RSK", "sys 6", "sys 1", "shot vorbix-003", "sys 5"):
        check(line + "\n" in session, f"the recording lacks \"{line}\":\n{session}")
    check(START_TIME in session, "the recording does not name its start time")
    check(session.count("key press 5\n") == 1, "a held key repeated:\n" + session)

    # The replay reaches the same screens and writes the same settings.
    run_scenario(args, work / "session.scn", work / "replay", work / "replay-C")
    for shot in shots:
        check(rows_of(work / "replay" / shot.name) == rows_of(shot),
              f"the replay's {shot.name} differs from the session's")
    check((work / "replay-C" / settings.name).read_bytes() == settings.read_bytes(),
          "the replay's settings file differs from the session's")

    # Recorded again on the same drive, where sound is now off: the recording
    # carries the drive, and the command its header prints replays it to the
    # same pixels (without the drive the menu would show sound on).
    shots_dir = work / "second-shots"
    # A heap of its own too, which the replay line must carry.
    player = Player(args, display, work, ["--mute", "--drive", str(drive), "--shots",
                                          str(shots_dir), "--heap", "2000000",
                                          "--record", "second session.scn"])
    try:
        player.wait_for_screen(expected["welcome"], "the welcome screen again")
        player.key("5")
        # The menu as it first shows, but with the loudspeaker off.
        deadline = time.monotonic() + 10
        while not 0 < differences(player.screen(), expected["menu"]) < 5000:
            check(time.monotonic() < deadline, "the menu never showed with sound off")
            time.sleep(0.2)
        player.key("F12")
        player.close_window()
        player.wait_exit()
    finally:
        player.kill()
    second = (work / "second session.scn").read_text()
    command = next(line.split(": ", 1)[1] for line in second.splitlines()
                   if line.startswith("# Replay it with: "))
    words = shlex.split(command)
    # Run as written: the runner is named by its path beside the player.
    check(Path(words[0]).resolve() == Path(args.runner).resolve(),
          f"the header's command does not name the runner beside the player: {command}")
    check("--heap" in words and words[words.index("--heap") + 1] == "2000000",
          f"the header's command lacks the session's heap: {command}")
    replay = subprocess.run(words, cwd=work, capture_output=True, text=True)
    check(replay.returncode == 0, f"{command}: {replay.stdout}{replay.stderr}")
    check(rows_of(work / "out" / "shots" / "vorbix-001.png") == rows_of(shots_dir / "vorbix-001.png"),
          f"{command} does not show what the session showed")


def test_sound(args, display, work):
    check(Path("/usr/share/sounds/sf2/TimGM6mb.sf2").is_file(), "the TimGM6mb soundfont is missing")
    expected = menu_references(args, work)
    audio = work / "audio.raw"
    player = Player(args, display, work, ["--drive", str(work / "C")],
                    env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": str(audio)})
    try:
        player.wait_for_screen(expected["welcome"], "the welcome screen")
        player.key("Return")  # the main menu starts the tune
        # SDL's disk driver writes at the pace of a sound card, slower on a
        # loaded machine: the tune is listened to until it is heard.
        deadline = time.monotonic() + 20
        while not loud_enough(audio)[0] and time.monotonic() < deadline:
            time.sleep(0.2)
        player.close_window()
        player.wait_exit()
    finally:
        player.kill()
    check("silently" not in player.stderr(), "the player found no sound: " + player.stderr())
    heard, count, peak = loud_enough(audio)
    check(heard, f"{count} samples of sound were written, their peak {peak}")

    # Without an audio device the game plays on and says so once; through
    # ALSA (with no card here, or one that plays), nothing of the sound
    # library's own probing reaches the terminal.
    for driver in ("no-such-driver", "alsa"):
        player = Player(args, display, work, ["--drive", str(work / "C")],
                        env={"SDL_AUDIODRIVER": driver})
        try:
            # The sound opens after the first frame, before the key is read.
            player.key("Return")
            player.wait_for_screen(expected["menu"], "the main menu")
            player.close_window()
            player.wait_exit()
        finally:
            player.kill()
        check("ALSA lib" not in player.stderr(), "ALSA's own lines reached stderr: " + player.stderr())
        check(driver == "alsa" or player.stderr().count("the game plays silently") == 1,
              "the missing device was not reported once: " + player.stderr())


def loud_enough(audio):
    """Whether the file holds more than a second of sound with a peak a tune
    reaches, silence not; with the count of samples and the peak."""
    data = audio.read_bytes() if audio.exists() else b""
    samples = memoryview(data[: len(data) // 2 * 2]).cast("h")
    peak = max((abs(s) for s in samples), default=0)
    return len(samples) > 44100 and peak > 1000, len(samples), peak


def soft_keys(player):
    """The pictures on the two soft keys, as the window shows them."""
    image = player.capture()
    placement = Placement(image.size)
    return tuple(image.crop(placement.rect(x, 350, 62, 18)) for x in (14, 192))


def alike(a, b):
    """The same picture on either soft key: the keys are the same size, but at
    a fractional scale their edges round differently by a pixel here and there."""
    if a.size != b.size:
        return False
    differing = sum(1 for p, q in zip(a.getdata(), b.getdata()) if p != q)
    return differing <= 0.03 * a.width * a.height


def menu_references(args, work):
    refs = work / "expected"
    run_scenario(args, Path(__file__).with_name("expected.scn"), refs, work / "expected-C")
    return {name: rows_of(refs / f"{name}.png")
            for name in ("welcome", "menu", "menu-right", "sound-off")}


def test_window(args, display, work):
    """Fits the display at a fraction, follows resizing, F11, soft key pictures."""
    expected = menu_references(args, work)
    player = Player(args, display, work, ["--mute", "--drive", str(work / "C")], scale=None)
    try:
        # 1280 x 1400: the phone fits at 1400 / 484 = 2.89, not a whole number.
        width, height = player.size()
        check(height == 1400 and width == math.floor(BODY_W * 1400 / BODY_H + 0.5),
              f"the window is {width}x{height}, not the largest phone that fits 1280x1400")
        player.wait_for_screen(expected["welcome"], "the welcome screen at 2.89")
        welcome_keys = soft_keys(player)
        player.key("5")
        player.wait_for_screen(expected["menu"], "the main menu")
        menu_keys = soft_keys(player)
        player.key("Return")  # learn ABC
        player.wait_for_change(expected["menu"], "learn ABC")
        activity_keys = soft_keys(player)
        player.key("Escape")
        player.wait_for_screen(expected["menu"], "the main menu again")

        # A window of another shape: the phone keeps its aspect, centred.
        player.xdotool("windowsize", "--sync", player.window, "900", "1100")
        player.wait_for_size((900, 1100), "the window did not resize")
        player.wait_for_screen(expected["menu"], "the menu in a resized window")
        image = player.capture()
        placement = Placement(image.size)
        check(image.getpixel((placement.x // 2, 550)) == image.getpixel((2, 2)),
              "the space beside the phone is not plain background")
        player.click_button("right")
        player.wait_for_screen(expected["menu-right"], "the focus moved by a click at 2.27")
        player.tap_screen(29, 293)
        player.wait_for_screen(expected["sound-off"], "the sound box tapped at 2.27")

        player.key("F11")
        player.wait_for_size((1280, 1400), "F11 did not fill the screen")
        player.wait_for_screen(expected["sound-off"], "the menu full screen")
        player.key("F11")
        player.wait_for_size((900, 1100), "F11 did not give the window back")
        player.close_window()
        player.wait_exit()
    finally:
        player.kill()
    # A scale too large for the screen is kept, and said once.
    too_tall = Player(args, display, work, ["--mute", "--drive", str(work / "C")], scale=3)
    try:
        too_tall.close_window()
        too_tall.wait_exit()
    finally:
        too_tall.kill()
    check(too_tall.stderr().count("--scale 3 makes the window 804 x 1452, larger than") == 1,
          "a window taller than the screen was not reported once: " + too_tall.stderr())
    start, nothing = welcome_keys
    sound, exit_ = menu_keys
    also_nothing, back = activity_keys
    check(alike(also_nothing, nothing), "a soft key that does nothing shows different pictures")
    pictures = {"start": start, "nothing": nothing, "sound": sound, "exit": exit_, "back": back}
    for one, two in itertools.combinations(pictures, 2):
        check(not alike(pictures[one], pictures[two]),
              f"the soft keys show the same picture for {one} and {two}")


def test_kiosk(args, display, work):
    """Full screen; no way out but the chord; the game's exit starts it again."""
    expected = menu_references(args, work)
    player = Player(args, display, work, ["--kiosk", "--mute", "--drive", str(work / "C")],
                    scale=None)
    try:
        check(player.size() == (1000, 1600), f"kiosk is not full screen: {player.size()}")
        player.wait_for_screen(expected["welcome"], "the welcome screen")
        player.close_window()
        player.key("F11")
        # The menu shows once the player has read the close and F11 before it.
        player.key("5")
        player.wait_for_screen(expected["menu"], "the main menu")
        check(player.process.poll() is None, "closing the window ended a kiosk")
        check(player.size() == (1000, 1600), f"F11 left full screen: {player.size()}")
        player.tap_screen(209, 292)  # the exit item
        # A fresh game in the same window: it never leaves the screen, so the
        # desktop never shows and the grabs never lapse.
        deadline = time.monotonic() + 1.5
        while time.monotonic() < deadline:
            check(player.viewable(), "the kiosk's window left the screen on the game's exit")
        check(player.process.poll() is None, "the game's exit ended a kiosk")
        player.wait_for_screen(expected["welcome"], "the welcome screen after the game's exit")
        check(player.name() == "vorbix", f"the restarted player is called {player.name()}")

        # The window destroyed from outside: the player starts again (under
        # its own name) with a window of its own.
        player.destroy_window()
        player.window = player.find_window()
        check(player.process.poll() is None, "an X error ended a kiosk: " + player.stderr())
        player.wait_for_screen(expected["welcome"], "the welcome screen after the X error")
        check(player.name() == "vorbix", f"the restarted player is called {player.name()}")

        # Held too briefly, the chord does nothing; two seconds leave.
        player.xdotool("keydown", "--window", player.window, "ctrl+alt+q")
        time.sleep(0.5)
        player.xdotool("keyup", "--window", player.window, "ctrl+alt+q")
        time.sleep(2)
        check(player.process.poll() is None, "half a second of Ctrl+Alt+Q ended the kiosk")
        player.xdotool("keydown", "--window", player.window, "ctrl+alt+q")
        player.wait_exit()
    finally:
        player.kill()


def test_framed(args, display, work):
    """Under a window manager (openbox): the framed window fits the screen, and
    its class and icon are the launcher's."""
    if not shutil.which("openbox"):
        print("skipped: missing openbox")
        return SKIP
    env = dict(os.environ, DISPLAY=display)
    manager = subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 10
        while "_NET_SUPPORTING_WM_CHECK(WINDOW)" not in subprocess.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env, capture_output=True,
                text=True).stdout:
            check(time.monotonic() < deadline and manager.poll() is None, "openbox did not start")
            time.sleep(0.1)
        player = Player(args, display, work, ["--mute", "--drive", str(work / "C")], scale=None)
        try:
            # The window shows once openbox has framed it; its properties may
            # follow a moment later on a busy machine.
            deadline = time.monotonic() + 5
            while True:
                shown = subprocess.run(["xprop", "-id", player.window, "WM_CLASS", "_NET_WM_ICON",
                                        "_NET_FRAME_EXTENTS"], env=player.env,
                                       capture_output=True, text=True, check=True).stdout
                if "_NET_FRAME_EXTENTS(CARDINAL) = " in shown or time.monotonic() > deadline:
                    break
                time.sleep(0.1)
            check("_NET_FRAME_EXTENTS(CARDINAL) = " in shown, "openbox gave the window no frame")
            check('WM_CLASS(STRING) = "org.vorbix.Vorbix", "org.vorbix.Vorbix"' in shown,
                  "the window's class is not the launcher's: " + shown.splitlines()[0])
            check("Icon (64 x 64)" in shown, "the window carries no 64 x 64 icon")
            left, right, top, bottom = (int(v) for v in shown.split("_NET_FRAME_EXTENTS(CARDINAL) = ")
                                        [1].splitlines()[0].split(", "))
            check(top > 0, "openbox gave the window no frame")
            geometry = subprocess.run(["xwininfo", "-id", player.window], env=player.env,
                                      capture_output=True, text=True, check=True).stdout
            value = {key: int(geometry.split(key + ":")[1].split()[0])
                     for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width",
                                 "Height")}
            x, y = value["Absolute upper-left X"], value["Absolute upper-left Y"]
            width, height = value["Width"], value["Height"]
            framed = (x - left, y - top, x + width + right, y + height + bottom)
            check(framed[0] >= 0 and framed[1] >= 0 and framed[2] <= 1280 and framed[3] <= 1400,
                  f"the framed window {framed} does not fit the 1280x1400 screen")
            check(height == 1400 - top - bottom,
                  f"the window is {height} high, not the {1400 - top - bottom} the frame leaves")
            player.close_window()
            player.wait_exit()
        finally:
            player.kill()
    finally:
        manager.terminate()
        manager.wait(timeout=10)


def fixture_steps():
    """The fixture's command lines as words, comments and blank lines left out."""
    steps = [line.split("#", 1)[0].split() for line in FIXTURE.read_text().splitlines()]
    return [words for words in steps if words]


def trace_lines(text):
    return STAMP.sub("<time>", text).splitlines()


def runner_trace(args, work, start=START_TIME):
    trace = work / "runner.trace"
    result = subprocess.run([args.runner, "--player-rules", "--time", start, "--trace",
                             str(trace), "--out", str(work / "runner-shots"), str(FIXTURE)],
                            capture_output=True, text=True)
    check(result.returncode == 0, f"vorbix-run: {result.stdout}{result.stderr}")
    return trace_lines(trace.read_text())


def window_point(player, x, y, nudge=0):
    """A window point on screen pixel (x, y), or beyond the window's edge,
    clamped to it; `nudge` moves it within the pixel's square."""
    width, height = player.size()
    wx, wy = Placement((width, height)).screen_pixel_centre(x, y)
    return max(0, min(width - 1, wx + nudge)), max(0, min(height - 1, wy))


def play_fixture(player, steps):
    pen = None  # the screen pixel the pen is at while it is down
    for words in steps:
        command, rest = words[0], words[1:]
        if command == "key":
            player.xdotool("key" + {"press": "down", "release": "up"}[rest[0]], "--window",
                           player.window, X_KEYS[rest[1]])
        elif command == "pen":
            point = (int(rest[1]), int(rest[2]))
            # X reports no motion to where the pointer is: a move to the pen's
            # own pixel goes to another point of its square.
            x, y = window_point(player, *point, nudge=1 if point == pen else 0)
            player.xdotool("mousemove", "--window", player.window, str(x), str(y))
            if rest[0] in PEN_BUTTON:
                player.xdotool(PEN_BUTTON[rest[0]], "1")
            pen = None if rest[0] == "release" else point
        elif command == "sys" and rest[0] in ("6", "1"):
            player.xdotool("windowunmap" if rest[0] == "6" else "windowmap", "--sync",
                           player.window)
        else:
            raise Failure(f"the fixture's '{' '.join(words)}' has no desktop gesture")


def first_difference(played, expected):
    """Where two traces part, in words."""
    for number, (a, b) in enumerate(zip(played, expected), 1):
        if a != b:
            return f"line {number}: the player wrote {a!r}, the runner {b!r}"
    longer = played if len(played) > len(expected) else expected
    return (f"the player wrote {len(played)} lines, the runner {len(expected)}; the first "
            f"extra: {longer[min(len(played), len(expected))]!r}")


def test_same_trace(args, display, work):
    """The player, driven by tests/same_trace/input.scn, writes the trace
    vorbix-run --player-rules writes for it: every line, with each date and
    time in it (vm_get_time's answers, the log lines' stamps) taken as one
    word, since the player's clock is the wall clock."""
    steps = fixture_steps()
    check(steps[0] == ["start"], "the fixture does not begin with start")
    expected = runner_trace(args, work)
    # A player's steps take their own time: a trace that depended on the
    # clock would part from the runner's by chance, so it must not.
    check(runner_trace(args, work, "2026-03-04 05:06:44") == expected,
          "the fixture's trace depends on the start time")
    welcome = menu_references(args, work)["welcome"]
    trace = work / "player.trace"
    player = Player(args, display, work,
                    ["--mute", "--drive", str(work / "C"), "--trace", str(trace)])
    try:
        player.wait_for_screen(welcome, "the welcome screen")
        play_fixture(player, steps[1:])
        # Read after all of the above: the close is one more X event.
        player.close_window()
        player.wait_exit()
    finally:
        player.kill()
    played = trace_lines(trace.read_text())
    check(QUIT in played, "the player's trace has no quit: " + player.stderr())
    played = played[:played.index(QUIT)]
    if played != expected:
        raise Failure("the traces part: " + first_difference(played, expected))


def test_options(args, work):
    """Bad command lines and a machine without a display: clear words, no crash."""
    cases = [
        (["--scale", "0"], 2, "--scale: must be a whole number from 1 to 8"),
        (["--scale", "2x"], 2, "--scale: must be a whole number"),
        (["--time", "2026-02-30 00:00:00"], 2, "--time: must be a real date"),
        (["--drive"], 2, "--drive: needs a value"),
        (["--bogus"], 2, "--bogus: unknown option"),
        (["--kiosk", "--record", "x.scn"], 2, "--kiosk and --record"),
        (["--mute", "--drive", str(work / "C")], 3, "no display"),
    ]
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["XDG_RUNTIME_DIR"] = str(work)
    for words, status, text in cases:
        result = subprocess.run([args.vorbix, *words], env=env, capture_output=True, text=True)
        check(result.returncode == status and text in result.stderr,
              f"vorbix {' '.join(words)}: exit {result.returncode}, {result.stderr!r}")
        # A bad command line: its error and where the options are, not all of them.
        check(status != 2 or (len(result.stderr.splitlines()) <= 2 and "--help" in result.stderr),
              f"vorbix {' '.join(words)} does not just point to --help: {result.stderr!r}")

    # make play on a machine without a display points to make demo.
    build = Path(args.vorbix).resolve().parents[2]
    result = subprocess.run([str(Path(args.source) / "scripts" / "play"), str(build)], env=env,
                            capture_output=True, text=True)
    check(result.returncode != 0 and "make demo" in result.stderr,
          f"scripts/play without a display: exit {result.returncode}, {result.stderr!r}")


# Each part under an X server of its own, of the size it needs.
PARTS = {
    "session": (test_session, "1000x1600"),
    "sound": (test_sound, "1000x1600"),
    "window": (test_window, "1280x1400"),
    "kiosk": (test_kiosk, "1000x1600"),
    "framed": (test_framed, "1280x1400"),
    "same_trace": (test_same_trace, "1000x1600"),
}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("part", choices=["options", *PARTS])
    parser.add_argument("--vorbix", required=True)
    parser.add_argument("--runner", required=True)
    parser.add_argument("--source", required=True)
    args = parser.parse_args()
    args.vorbix, args.runner = (str(Path(p).resolve()) for p in (args.vorbix, args.runner))
    with tempfile.TemporaryDirectory(prefix="vorbix-desktop-") as temp:
        return outcome(lambda: run_part(args, Path(temp)))


def run_part(args, work):
    if args.part == "options":
        return test_options(args, work)
    missing = [tool for tool in ("Xvfb", "xdotool", "import", "xprop", "xwininfo")
               if not shutil.which(tool)]
    if missing:
        print("skipped: missing " + ", ".join(missing))
        return SKIP
    test, size = PARTS[args.part]
    xvfb = Xvfb(size)
    try:
        return test(args, xvfb.display, work)
    finally:
        xvfb.close()


def outcome(test):
    """The exit status of test(): 0 when it passes, 1 when it fails (saying
    why), 77 when it returns SKIP."""
    try:
        if test() == SKIP:
            return SKIP
    except Failure as failure:
        print("FAILED: " + str(failure))
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
