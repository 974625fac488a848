"""The numeric keypad as a screen reader is shown it: keypad keys that the game hands
to the accessibility bus carry the Num Lock state while Num Lock is on (the X
modifier Mod2, and the registry's Num Lock bit on top of it, as for GTK programs)
and carry neither while it is off; and every key still reaches the game afterwards.

    keys_test.py PROGRAM
"""

import sys
import time

import pyatspi

from session import Checks, ReaderSession, numlock, xdotool

NUMLOCK_BIT = 1 << pyatspi.MODIFIER_NUMLOCK  # set by the registry
MOD2 = 1 << 4  # Num Lock's X modifier
KEYSYMS = {"0xffb1": "KP_1", "0xffb2": "KP_2", "0xff9b": "KP_Next", "0xff9f": "KP_Delete"}


def keys(lines):
    # [press|release, keysym's name, keycode=, modifiers=, text=]
    found = [line.split()[1:] for line in lines if line.startswith("key ")]
    for key in found:
        sym = key[1].removeprefix("keysym=")
        key[1] = KEYSYMS.get(sym, sym)
    return found


def modifiers(key):
    return int(key[3].removeprefix("modifiers="), 16)


def main():
    check = Checks()
    with ReaderSession(sys.argv[1]) as game:
        numlock(True)
        game.new_game()
        time.sleep(0.5)
        on = keys(game.play("12"))
        check(game.text_of("Your guess is") == "12", "with Num Lock on the keypad types 12")
        # With Num Lock off the same keys are the reader's navigation keys: the game
        # types nothing.
        numlock(False)
        off = keys(game.play("3."))
        check(game.text_of("Your guess is") == "12", "with Num Lock off the keypad types nothing and deletes nothing")

    for key in on:
        print("      Num Lock on:  " + " ".join(key))
    for key in off:
        print("      Num Lock off: " + " ".join(key))
    check([k[:2] for k in on] == [["press", "KP_1"], ["release", "KP_1"], ["press", "KP_2"], ["release", "KP_2"]],
          "with Num Lock on the reader is shown KP_1 and KP_2, pressed and released")
    check(all(modifiers(k) & NUMLOCK_BIT and modifiers(k) & MOD2 for k in on),
          "with Num Lock on each keypad event carries Num Lock (0x4010)")
    check([k[4] for k in on if k[0] == "press"] == ["text=1", "text=2"], "the digits come with their text")
    check([k[1] for k in off if k[0] == "press"] == ["KP_Next", "KP_Delete"],
          "with Num Lock off the reader is shown the navigation keys")
    check(all(not modifiers(k) & (NUMLOCK_BIT | MOD2) for k in off), "with Num Lock off no keypad event carries Num Lock")
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
