"""The numeric keypad as a screen reader is shown it: keypad keys that the game hands
to the accessibility bus carry the Num Lock state while Num Lock is on (the X
modifier Mod2, and the registry's Num Lock bit on top of it, as for GTK programs)
and carry neither while it is off; and every key still reaches the game afterwards.

    readerkeys_test.py PROGRAM

Runs on an X display of its own inside a D-Bus session of its own (with-xvfb.sh,
dbus-run-session), under Debian's /usr/bin/python3, which has pyatspi.
"""

import os
import subprocess
import sys
import time

import pyatspi

HERE = os.path.dirname(os.path.abspath(__file__))
NUMLOCK_BIT = 1 << pyatspi.MODIFIER_NUMLOCK  # set by the registry
MOD2 = 1 << 4  # Num Lock's X modifier

# X keycodes of the keypad, whatever Num Lock makes of them.
KP_1, KP_2, KP_3, KP_DECIMAL = 87, 88, 89, 91

failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)


def wait_for(what, predicate, seconds=20.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = predicate()
        if result:
            return result
        time.sleep(0.1)
    sys.exit(f"timed out waiting for {what}")


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True, stdout=subprocess.DEVNULL)


def numlock(on):
    subprocess.run(["numlockx", "on" if on else "off"], check=True)
    time.sleep(0.2)


def game_on_bus():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name.lower() == "tarvik":
            return app
    return None


def entry_text(app):
    entry = pyatspi.findDescendant(app, lambda o: o.name == "Your guess is")
    text = entry.queryText()
    return text.getText(0, text.characterCount)


def main():
    program = sys.argv[1]
    out_dir = os.environ.get("TMPDIR", "/tmp")
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    listener_log = os.path.join(out_dir, f"readerkeys-{os.getpid()}.log")
    children = [bus]
    try:
        with open(listener_log, "w") as log:
            children.append(subprocess.Popen(["/usr/bin/python3", os.path.join(HERE, "listen.py")], stdout=log))
        lines = lambda: open(listener_log).read().splitlines()
        wait_for("the key listener", lambda: "ready" in lines())

        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        children.append(subprocess.Popen([program], env=env))
        app = wait_for("the game on the accessibility bus", game_on_bus)
        window = wait_for("the game's window", lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", "^Tarvik$"],
            capture_output=True, text=True).stdout.split())[0]
        xdotool("windowfocus", "--sync", window)

        # Game > New by keyboard, then two digits on the keypad with Num Lock on.
        numlock(True)
        xdotool("keydown", "alt")
        time.sleep(0.2)
        xdotool("key", "g")
        xdotool("keyup", "alt")
        time.sleep(0.3)
        xdotool("key", "n")
        time.sleep(0.3)
        start = len(lines())
        for code in (KP_1, KP_2):
            xdotool("key", code)
            time.sleep(0.2)
        wait_for("the two digits in the game", lambda: entry_text(app) == "12", 10)
        on = [line.split() for line in lines()[start:]]

        # With Num Lock off the same keys are the reader's navigation keys: the game
        # types nothing.
        numlock(False)
        start = len(lines())
        xdotool("key", KP_3)
        xdotool("key", KP_DECIMAL)
        wait_for("the keys with Num Lock off", lambda: len(lines()) - start >= 4, 10)
        time.sleep(0.5)
        off = [line.split() for line in lines()[start:]]
        check(entry_text(app) == "12", "with Num Lock off the keypad types nothing and deletes nothing")
    finally:
        for child in reversed(children):
            child.terminate()
        for child in children:
            child.wait()

    def modifiers(event):
        return int(event[3].removeprefix("modifiers="), 16)

    for event in on:
        print("      Num Lock on:  " + " ".join(event))
    for event in off:
        print("      Num Lock off: " + " ".join(event))
    check([e[:2] for e in on] == [["press", "KP_1"], ["release", "KP_1"], ["press", "KP_2"], ["release", "KP_2"]],
          "with Num Lock on the reader is shown KP_1 and KP_2, pressed and released")
    check(all(modifiers(e) & NUMLOCK_BIT and modifiers(e) & MOD2 for e in on),
          "with Num Lock on each keypad event carries Num Lock (0x4010)")
    check([e[4] for e in on if e[0] == "press"] == ["text=1", "text=2"], "the digits come with their text")
    check([e[1] for e in off if e[0] == "press"] == ["KP_Next", "KP_Delete"],
          "with Num Lock off the reader is shown the navigation keys")
    check(all(not modifiers(e) & (NUMLOCK_BIT | MOD2) for e in off),
          "with Num Lock off no keypad event carries Num Lock")
    os.remove(listener_log)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
