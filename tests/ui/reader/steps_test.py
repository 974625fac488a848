"""What a screen reader is told of each step of a game, on the accessibility bus:

- Game > New from the menu, by keyboard, leaves the focus on Confirm Number;
- every event a step raises carries a change: no state set to what it was, no name
  told again or told of an object before it shows, no text removed and put back
  (window activations aside, which the toolkit passes on as the window system
  reports them);
- a refused key changes nothing and raises only the news of why ("Four digits
  first", "1 is used already", ...); after the repeated-number message the news says
  that the entry still holds the number;
- the news comes last in each step, after the focus has moved, and a step raises
  fewer events than Orca 43 holds (past 50 waiting events it throws away news
  that is not on the focus whenever the focus moves);
- at a game's end the focus goes from the key that goes off to the dialog's YES and
  to nothing on the way, and the step's news is told once the dialog is active and
  YES has the focus (Orca 43 throws away news that waits in its queue when a window
  turns active in a flood), whether the game ends on the answer "4 plus" or on the
  computer finding the number while it thinks, right after Confirm Number.

    steps_test.py PROGRAM
"""

import itertools
import sys
import time

from session import Checks, ReaderSession, numlock, xdotool

FLOOD = 50  # Orca 43 prunes its queue past this many waiting events

# Every valid number: four different digits, the first not 0.
NUMBERS = ["".join(p) for p in itertools.permutations("0123456789", 4) if p[0] != "0"]


def signs(secret, guess):
    plus = sum(a == b for a, b in zip(secret, guess))
    return plus, sum(d in secret for d in guess) - plus


def leaving_one(candidates, guess):
    """An answer to `guess` (never 4 plus) after which as few numbers as possible
    remain of `candidates`, one when it can be: the numbers left for each answer."""
    left = {}
    for number in candidates:
        answer = signs(number, guess)
        if answer != (4, 0):
            left.setdefault(answer, []).append(number)
    return min(left.items(), key=lambda item: len(item[1]))


def events(lines):
    # "event <type> <detail1> <path> <role> | <name> | <text>"
    found = []
    for line in lines:
        if not line.startswith("event "):
            continue
        head, name, text = (line.split(" | ", 2) + ["", ""])[:3]
        _, kind, detail, path, role = head.split(" ", 4)
        found.append({"type": kind, "detail": int(detail), "path": path, "role": role, "name": name,
                      "text": text, "line": line})
    return found


class Told:
    """What the reader has been told of each object, to tell a change from a repeat."""

    def __init__(self):
        self.states = {}  # (path, state) -> value
        self.names = {}   # path -> name

    def repeats(self, step):
        found = []
        for event in step:
            kind, path = event["type"], event["path"]
            if kind == "object:state-changed:active":
                continue
            if kind.startswith("object:state-changed:"):
                key = (path, kind)
                if self.states.get(key) == event["detail"]:
                    found.append(event)
                self.states[key] = event["detail"]
            elif kind == "object:property-change:accessible-name" and event["role"] == "notification":
                # The toolkit's name events carry no name: the listener reads it as it
                # stands, which only the notification keeps until the next news.
                if self.names.get(path) == event["name"]:
                    found.append(event)
                self.names[path] = event["name"]
            elif kind.startswith("object:text-changed:") and not event["text"].strip():
                found.append(event)  # a length without the text: nothing a reader can use
        # A name or description told of an object before it shows: nothing on the
        # screen changed.
        for i, event in enumerate(step):
            if event["type"] in ("object:property-change:accessible-name",
                                 "object:property-change:accessible-description") and any(
                    later["type"] == "object:state-changed:showing" and later["detail"] == 1
                    and later["path"] == event["path"] for later in step[i + 1:]) and event["role"] != "notification":
                found.append(event)
        # A text removed and inserted again where it was is no change either.
        for removed, inserted in zip(step, step[1:]):
            if (removed["type"] == "object:text-changed:delete" and inserted["type"] == "object:text-changed:insert"
                    and removed["path"] == inserted["path"] and removed["text"] == inserted["text"]):
                found += [removed, inserted]
        return found


def news(step):
    return [e["name"] for e in step if e["role"] == "notification" and e["type"] == "object:state-changed:showing"
            and e["detail"] == 1]


def queued(step):
    # Orca listens for sensitive, not enabled, of the pair the toolkit sends for a key.
    return [e for e in step if e["type"] != "object:state-changed:enabled"]


def main():
    check = Checks()

    def told_after_the_dialog(raised, what):
        told_at = max((i for i, e in enumerate(raised) if e["role"] == "notification"), default=-1)
        active_at = min((i for i, e in enumerate(raised) if e["type"] == "window:activate" and e["role"] == "dialog"),
                        default=len(raised))
        focus_at = min((i for i, e in enumerate(raised) if e["type"] == "object:state-changed:focused"
                        and e["detail"] == 1 and e["name"] == "Yes, play again"), default=len(raised))
        check(active_at < focus_at < told_at, f"{what}: the news is told once the dialog is active and YES has the focus")
        check(raised[-1]["role"] == "notification", f"{what}: the news comes last")
    told = Told()
    with ReaderSession(sys.argv[1]) as game:
        numlock(True)
        start = len(game.lines())
        game.new_game()
        time.sleep(1.5)
        opening = events(game.lines()[start:])
        told.repeats(opening)  # the menu's own events are the toolkit's
        focus = [e["name"] for e in opening if e["type"] == "object:state-changed:focused" and e["detail"] == 1]
        check(focus[-1:] == ["Confirm Number"], f"after Game > New the focus is on Confirm Number ({focus})")
        check(news(opening) == ["New game: type your number."], "a new game is told")

        def step(keys, what, expected_news, most):
            raised = events(game.play(keys))
            repeats = told.repeats(raised)
            check(not repeats, f"{what}: every event is a change"
                  + "".join("\n        repeated: " + e["line"] for e in repeats))
            if expected_news is not None:
                check(news(raised) == expected_news, f"{what}: the reader is told {expected_news} ({news(raised)})")
            check(bool(raised) and raised[-1]["role"] == "notification" and raised[-1]["detail"] == 1,
                  f"{what}: the news comes last")
            check(len(queued(raised)) <= most,
                  f"{what}: {len(queued(raised))} events for a reader's queue, at most {most}")
            return raised

        def refused(keys, what, reason):
            raised = step(keys, what, [reason], 3)
            check(all(e["role"] == "notification" for e in raised), f"{what}: nothing else changes")

        step("1", "a digit", ["Your guess is 1."], 6)
        refused("1", "a used digit", "1 is used already.")
        refused("1", "the used digit again", "1 is used already.")
        refused("m5", "a digit of the main row", "Digits are typed on the numeric keypad.")
        refused("E", "Enter with one digit", "Four digits first.")
        step("234", "three more digits", ["Your guess is 12.", "Your guess is 123.", "Your guess is 1234."], 18)
        refused("5", "a fifth digit", "Four digits already.")
        confirmed = step("E", "Confirm Number", None, FLOOD)
        check(len(news(confirmed)) == 1 and news(confirmed)[0].startswith("Your progress: 1234"),
              f"Confirm Number tells the line and the computer's guess ({news(confirmed)})")
        step("+++-", "an answer of 3 plus and 1 minus", [f"Your answer: {p} plus, {m} minus." for p, m in
                                                        ((1, 0), (2, 0), (3, 0), (3, 1))], 4 * 7)
        refused("E", "Enter on an answer that cannot be", "3 plus and 1 minus cannot be an answer.")
        step(".", "the answer cleared", ["Your answer: 0 plus, 0 minus."], 11)
        answered = step("E", "Confirm Signs", None, FLOOD)
        check(len(news(answered)) == 1 and news(answered)[0].startswith("My progress:"),
              f"Confirm Signs tells the computer's line ({news(answered)})")

        # The same number again: the message box, then word that the entry kept it.
        raised = events(game.play("1234E"))
        repeats = told.repeats(raised)
        check(not repeats, "the repeated-number message: every event is a change"
              + "".join("\n        repeated: " + e["line"] for e in repeats))
        check(len(queued(raised)) <= FLOOD, f"the repeated-number message: {len(queued(raised))} events")
        start = len(game.lines())
        xdotool("key", "Return")
        time.sleep(0.3)
        game.refocus()
        time.sleep(1.2)
        closed = events(game.lines()[start:])
        check(news(closed) == ["Your guess is still 1234."], f"after the message the entry is told kept ({news(closed)})")
        focus = [e["name"] for e in closed if e["type"] == "object:state-changed:focused" and e["detail"] == 1]
        check(focus == ["Confirm Number"], f"after the message the focus is back on Confirm Number ({focus})")
        check(game.text_of("Your guess is") == "1234", "the entry still holds the number")

        # A game's end: the computer's guess answered with four plus signs.
        told.repeats(events(game.play("....5678E")))
        raised = events(game.play("++++E", settle=1.0))
        repeats = told.repeats(raised)
        check(not repeats, "the game's end: every event is a change"
              + "".join("\n        repeated: " + e["line"] for e in repeats))
        focus = [e["name"] for e in raised if e["type"] == "object:state-changed:focused" and e["detail"] == 1]
        check(focus == ["Yes, play again"], f"the game's end: the focus goes to YES and nowhere else ({focus})")
        ending = news(raised)
        check(bool(ending) and ending[-1].startswith("My progress:") and ending[-1].endswith(", 4 plus."),
              f"the game's end: the computer's last line is told ({ending[-1:]})")
        told_after_the_dialog(raised, "the game's end on 4 plus")

        # YES, and a game that the computer ends while it thinks: each answer leaves as
        # few numbers as it can, until one is left, which the computer then finds
        # after the player's next number.
        start = len(game.lines())
        xdotool("key", "Return")
        time.sleep(1.5)
        told.repeats(events(game.lines()[start:]))
        candidates, ended = NUMBERS, []
        for number in ("1234", "5678", "1359", "2468", "1538", "7412", "8530", "6472"):
            ended = events(game.play(number + "E", settle=1.0))
            if any(e["type"] == "window:activate" and e["role"] == "dialog" for e in ended):
                break
            told.repeats(ended)
            guess = game.text_of("My guess is")
            (plus, minus), candidates = leaving_one(candidates, guess)
            told.repeats(events(game.play("+" * plus + "-" * minus + "E")))
        else:
            check(False, "the computer finds the number after a Confirm Number")
        check(len(candidates) == 1, f"the computer found the one number left, {candidates}")
        repeats = told.repeats(ended)
        check(not repeats, "the game's end while thinking: every event is a change"
              + "".join("\n        repeated: " + e["line"] for e in repeats))
        ending = news(ended)
        check(bool(ending) and ending[-1].startswith(f"Your progress: {number}")
              and ending[-1].endswith(f". My guess is {candidates[0]}."),
              f"the game's end while thinking: the player's line and the number found are told ({ending[-1:]})")
        told_after_the_dialog(ended, "the game's end while thinking")
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
