"""Listens on the desktop accessibility bus as a screen reader does and writes every
key event that programs hand to the bus, one line each:

    press|release <keysym name> keycode=<n> modifiers=0x<hex> text=<event string>

It listens for every modifier combination, as screen readers do, consumes nothing,
and writes "ready" once it listens. Runs under Debian's own /usr/bin/python3, which
has pyatspi. The program under test sends its events only while some client listens
for accessibility events, so this listens for window activations too.
"""

import sys

import gi

gi.require_version("Gdk", "3.0")
from gi.repository import Gdk  # noqa: E402
import pyatspi  # noqa: E402


def on_key(event):
    kind = "press" if event.type == pyatspi.KEY_PRESSED_EVENT else "release"
    name = Gdk.keyval_name(event.id) or str(event.id)
    print(f"{kind} {name} keycode={event.hw_code} modifiers=0x{event.modifiers:x} text={event.event_string}",
          flush=True)
    return False  # the program gets every key


def on_window(event):
    pass


def main():
    registry = pyatspi.Registry
    registry.registerEventListener(on_window, "window:activate")
    registry.registerKeystrokeListener(on_key, mask=pyatspi.allModifiers(),
                                       kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT),
                                       synchronous=True, preemptive=True)
    print("ready", flush=True)
    registry.start()


if __name__ == "__main__":
    sys.exit(main())
