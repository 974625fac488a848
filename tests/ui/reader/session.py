"""The game as a screen reader meets it, for the tests beside this file: the
accessibility bus of the D-Bus session the test runs in, a listener on it (listen.py)
whose lines the test reads, and the game started with accessibility on. Keys are
played with xdotool, Num Lock set by numlockx. Runs on an X display of its own inside
a D-Bus session of its own (with-xvfb.sh, dbus-run-session), under Debian's
/usr/bin/python3, which has pyatspi.
"""

import os
import subprocess
import sys
import time

import pyatspi

HERE = os.path.dirname(os.path.abspath(__file__))

# X keycodes of the keypad, whatever Num Lock makes of them.
KEYPAD = {"0": 90, "1": 87, "2": 88, "3": 89, "4": 83, "5": 84, "6": 85, "7": 79, "8": 80, "9": 81,
          ".": 91, "+": 86, "-": 82, "E": 104}


def wait_for(what, predicate, seconds=20.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = predicate()
        if result:
            return result
        time.sleep(0.05)
    sys.exit(f"timed out waiting for {what}")


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True, stdout=subprocess.DEVNULL)


def numlock(on):
    subprocess.run(["numlockx", "on" if on else "off"], check=True)
    time.sleep(0.2)


class Checks:
    def __init__(self):
        self.failures = []

    def __call__(self, condition, what):
        print(("ok    " if condition else "FAIL  ") + what, flush=True)
        if not condition:
            self.failures.append(what)


class ReaderSession:
    """The accessibility bus, the listener and the game; a context manager."""

    def __init__(self, program):
        self.program = program
        self.children = []
        self.log = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"reader-{os.getpid()}.log")

    def __enter__(self):
        self.children.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"]))
        with open(self.log, "w") as log:
            self.children.append(subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "listen.py")], stdout=log))
        wait_for("the listener", lambda: "ready" in self.lines())
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        self.children.append(subprocess.Popen([self.program], env=env))
        self.app = wait_for("the game on the accessibility bus", self._game_on_bus)
        window = wait_for("the game's window", lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", "^Tarvik$"],
            capture_output=True, text=True).stdout.split())[0]
        self.window = window
        self.refocus()
        return self

    def refocus(self):
        """The X focus back to the game's window, as a window manager gives it when a
        dialog closes (without one it falls to the root window)."""
        xdotool("windowfocus", "--sync", self.window)

    def __exit__(self, *exc):
        for child in reversed(self.children):
            child.terminate()
        for child in self.children:
            child.wait()
        if exc[0] is None:
            os.remove(self.log)
        else:
            print(f"the listener's lines are in {self.log}")

    def lines(self):
        with open(self.log) as log:
            return log.read().splitlines()

    def _game_on_bus(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name.lower() == "tarvik":
                return app
        return None

    def text_of(self, name):
        found = pyatspi.findDescendant(self.app, lambda o: o.name == name)
        text = found.queryText()
        return text.getText(0, text.characterCount)

    def new_game(self):
        """Game > New by keyboard: Alt held apart from its letter, as a person presses it."""
        xdotool("keydown", "alt")
        time.sleep(0.2)
        xdotool("key", "g")
        xdotool("keyup", "alt")
        time.sleep(0.3)
        xdotool("key", "n")

    def play(self, keys, settle=0.6):
        """The keys ("12.E", keypad keys, '5' main row digits as "m5"), then the lines
        the listener wrote meanwhile, once they stop coming."""
        start = len(self.lines())
        i = 0
        while i < len(keys):
            if keys[i] == "m":
                xdotool("key", keys[i + 1])
                i += 2
                continue
            xdotool("key", KEYPAD[keys[i]])
            i += 1
            time.sleep(0.05)
        count = -1
        while count != len(self.lines()):
            count = len(self.lines())
            time.sleep(settle)
        return self.lines()[start:]
