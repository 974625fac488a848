"""Listens on the desktop accessibility bus as a screen reader does and writes what
programs hand to it, one line each:

    key press|release keysym=0x<hex> keycode=<n> modifiers=0x<hex> text=<event string>
    event <type> <detail1> <object path> <role> | <name> | <text the event carries>

Keys are listened for with every modifier combination, as screen readers do, and
none is consumed. Events are those a screen reader listens for: objects, windows
and the focus. It writes "ready" once it listens. Runs under Debian's own
/usr/bin/python3, which has pyatspi.
"""

import sys

import pyatspi


def write(line):
    print(line.replace("\n", "\\n"), flush=True)


def on_key(event):
    kind = "press" if event.type == pyatspi.KEY_PRESSED_EVENT else "release"
    write(f"key {kind} keysym=0x{event.id:x} keycode={event.hw_code} modifiers=0x{event.modifiers:x} "
          f"text={event.event_string}")
    return False  # the program gets every key


def on_event(event):
    try:
        source = event.source
        role, name, path = source.getRoleName(), source.name, source.path
    except Exception:  # gone already
        role, name, path = "?", "?", "?"
    data = event.any_data if isinstance(event.any_data, str) else ""
    write(f"event {event.type} {event.detail1} {path} {role} | {name} | {data}")


def main():
    registry = pyatspi.Registry
    for kind in ("object:", "window:", "focus:"):
        registry.registerEventListener(on_event, kind)
    registry.registerKeystrokeListener(on_key, mask=pyatspi.allModifiers(),
                                       kind=(pyatspi.KEY_PRESSED_EVENT, pyatspi.KEY_RELEASED_EVENT),
                                       synchronous=True, preemptive=True)
    write("ready")
    registry.start()


if __name__ == "__main__":
    sys.exit(main())
