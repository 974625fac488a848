"""The Statistics window as a screen reader reads it, on the accessibility bus: with a
statistics file of known games in a data folder of the test's own, Game > Statistics
by keyboard opens a window named "Statistics" in which every figure is read by its
name and its text, the chart by its name, each bar by a name that says whose games
and how many guesses, and each column of the chart by a name giving both sides.

    statistics_test.py PROGRAM
"""

import json
import os
import sys
import tempfile
import time

import pyatspi

from session import Checks, ReaderSession, wait_for, xdotool

# (ending, the player's number that found the computer's, the computer's guess that
# found the player's); None: never found.
GAMES = [("lost", None, 5), ("won", 4, None), ("draw", 6, 6), ("abandoned", None, None), ("won", 12, None),
         ("won", 4, None)]

FIGURES = [
    "Games played: 6",
    "Won: 3 (50%)",
    "Drawn: 1 (17%)",
    "Lost: 1 (17%)",
    "Inconsistent answers: 0",
    "Abandoned: 1",
    "Current streak: 2 wins",
    "Best winning streak: 2",
    "Your guesses to find my number, on average: 6.5",
    "My guesses to find your number, on average: 5.5",
]
CHART = "Chart of the guesses needed, mine in red, yours in blue"
MINE = {5: 1, 6: 1}
YOURS = {4: 2, 6: 1, 10: 1}


def guesses(bar):
    return "10+" if bar == 10 else str(bar)


def write_games(folder):
    os.makedirs(os.path.join(folder, "tarvik"))
    with open(os.path.join(folder, "tarvik", "statistics.jsonl"), "w") as out:
        for n, (ending, player, computer) in enumerate(GAMES):
            out.write(json.dumps({"format": 1, "id": f"00000000-0000-4000-8000-{n:012d}",
                                  "start": "2027-01-01T12:00:00Z", "duration_ms": 60000, "ending": ending,
                                  "rounds": max(player or 0, computer or 0), "player_found_on": player,
                                  "computer_found_on": computer, "computer_deduced": False,
                                  "version": "test"}) + "\n")


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield child
            yield from descendants(child)


def statistics_window(app):
    for i in range(app.childCount):
        window = app.getChildAtIndex(i)
        if window is not None and window.name == "Statistics" and window.getState().contains(pyatspi.STATE_SHOWING):
            return window
    return None


def text(node):
    try:
        value = node.queryText()
    except NotImplementedError:
        return None
    return value.getText(0, value.characterCount)


def main():
    check = Checks()
    with tempfile.TemporaryDirectory() as data:
        write_games(data)
        os.environ["XDG_DATA_HOME"] = data
        with ReaderSession(sys.argv[1]) as game:
            # Keys reach the menu bar once the game's window is active.
            wait_for("the game's window active", lambda: any(
                w is not None and w.getState().contains(pyatspi.STATE_ACTIVE)
                for w in (game.app.getChildAtIndex(i) for i in range(game.app.childCount))))
            # Alt held apart from its letter, as a person presses it (as new_game does).
            xdotool("keydown", "alt")
            time.sleep(0.2)
            xdotool("key", "g")
            xdotool("keyup", "alt")
            wait_for("the Game menu", lambda: any(
                o.name == "Statistics" and o.getState().contains(pyatspi.STATE_SHOWING)
                for o in descendants(game.app) if o.getRole() == pyatspi.ROLE_MENU_ITEM))
            xdotool("key", "s")
            window = wait_for("the Statistics window", lambda: statistics_window(game.app))
            # Its parts come onto the bus with the window; wait for the last of them.
            wait_for("the window's parts", lambda: any(o.name == "Close" for o in descendants(window)))
            parts = {o.name: o for o in descendants(window)}
            for line in FIGURES:
                check(line in parts, f'the figure "{line}" is read by its name')
                check(line in parts and text(parts[line]) == line, f'the figure "{line}" is read as its text')
            check(CHART in parts, "the chart is read by its name")
            for bar in range(1, 11):
                word = "guess" if bar == 1 else "guesses"
                mine = f"My games that needed {guesses(bar)} {word}: {MINE.get(bar, 0)}"
                yours = f"Your games that needed {guesses(bar)} {word}: {YOURS.get(bar, 0)}"
                row = f"{guesses(bar)} {word}: {MINE.get(bar, 0)} of my games, {YOURS.get(bar, 0)} of yours"
                check(mine in parts, f'the bar "{mine}" is read')
                check(yours in parts, f'the bar "{yours}" is read')
                check(row in parts, f'the column "{row}" is read')
            check("Reset the statistics" in parts, "Reset is read as what it does")
    return 1 if check.failures else 0


if __name__ == "__main__":
    sys.exit(main())
