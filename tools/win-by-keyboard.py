#!/usr/bin/python3
"""Plays the running game to a win with the keyboard alone, knowing only what a screen
reader tells: the cells' names, the mine counter and the face. Deduces safe cells and mines
from the numbers, guesses when it must, starts a new game with F3 after a loss, and answers
the record dialogs with Return.

Run it with tools/accessibility-session.sh <build> win-by-keyboard.py [games].
"""

import itertools
import os
import sys
import time

import pyatspi

import atspi_field as af


def neighbours(cell, side):
    x, y = cell
    for dx, dy in itertools.product((-1, 0, 1), repeat=2):
        if (dx or dy) and 0 <= x + dx < side and 0 <= y + dy < side:
            yield (x + dx, y + dy)


def deduce(cells, side):
    """Cells surely safe and cells surely mines, from the numbers shown."""
    constraints = []
    for cell, words in cells.items():
        if not words.isdigit():
            continue
        around = list(neighbours(cell, side))
        covered = frozenset(c for c in around if cells[c] == "covered")
        flags = sum(cells[c] == "flag" for c in around)
        if covered:
            constraints.append((covered, int(words) - flags))
    safe, mines = set(), set()
    for covered, left in constraints:
        if left == 0:
            safe |= covered
        elif left == len(covered):
            mines |= covered
    if safe or mines:
        return safe, mines
    for (a, ka), (b, kb) in itertools.permutations(constraints, 2):
        if a < b:
            rest, k = b - a, kb - ka
            if k == 0:
                safe |= rest
            elif k == len(rest):
                mines |= rest
    return safe, mines


def best_guess(cells, side, mines_left):
    """The covered cell least likely to hold a mine, as far as single numbers tell."""
    risk = {}
    for cell, words in cells.items():
        if not words.isdigit():
            continue
        around = list(neighbours(cell, side))
        covered = [c for c in around if cells[c] == "covered"]
        left = int(words) - sum(cells[c] == "flag" for c in around)
        for c in covered:
            risk[c] = max(risk.get(c, 0.0), left / len(covered))
    covered = [c for c, w in cells.items() if w == "covered"]
    unknown = [c for c in covered if c not in risk]
    density = mines_left / max(len(covered), 1)
    for c in unknown:
        # Corners open areas most often.
        corner = c[0] in (0, side - 1) and c[1] in (0, side - 1)
        risk[c] = density - (0.05 if corner else 0.0)
    return min(covered, key=lambda c: risk[c])


class Player:
    def __init__(self, field):
        self.field = field
        self.cursor = None
        self.keys_sent = 0

    def press(self, *keys):
        self.keys_sent += len(keys)
        af.keys(*keys, delay_ms=5)

    def move_to(self, target):
        if self.cursor is None:
            self.press("Home")  # the first key shows the cursor where it was
            af.pump_events(0.1)
            self.cursor = self.field.focused_cell()
        x, y = self.cursor
        tx, ty = target
        moves = (["Right"] * (tx - x) + ["Left"] * (x - tx) + ["Down"] * (ty - y) + ["Up"] * (y - ty))
        if moves:
            self.press(*moves)
        self.cursor = target

    def act(self, cell, key):
        self.move_to(cell)
        self.press(key)
        af.pump_events(0.05)

    def mines_left(self):
        for text in self.field.counter_texts():
            if text.split(" ")[-1].isdigit() and not text.startswith(("Time", "Czas", "Zeit")):
                return int(text.split(" ")[-1])
        return 0

    def play_one_game(self):
        """Plays until the face shows the end; True for a win."""
        side = self.field.side()
        while True:
            face = self.field.face_word()
            if face in ("won", "lost"):
                return face == "won"
            cells = self.field.cell_names()
            safe, mines = deduce(cells, side)
            if not safe and not mines:
                safe = {best_guess(cells, side, self.mines_left())}
            for cell in sorted(mines):
                if cells[cell] == "covered":
                    self.act(cell, "f")
            for cell in sorted(safe):
                if self.field.face_word() == "lost":
                    break
                self.act(cell, "space")
            focus = self.field.focused_cell()
            if focus != self.cursor and self.field.face_word() not in ("won", "lost"):
                print(f"   the accessible focus {focus} is not the cursor {self.cursor}; face {self.field.face_word()}, table focused {self.field.table.getState().contains(pyatspi.STATE_FOCUSED)}")


def shown_windows(app):
    return [w.name for w in app if w is not None and w.getState().contains(pyatspi.STATE_SHOWING)]


def settings_text():
    path = os.path.join(os.environ["XDG_CONFIG_HOME"], "Veltrano", "Kalvorine.toml")
    with open(path, encoding="utf-8") as f:
        return f.read()


def main():
    games = int(sys.argv[1]) if len(sys.argv) > 1 else 60
    app = af.find_application()
    field = af.Field(app)
    af.focus_window(af.window_id())
    player = Player(field)
    for game in range(1, games + 1):
        started = time.monotonic()
        won = player.play_one_game()
        cells = field.cell_names()
        print(f"game {game}: {'won' if won else 'lost'} after {time.monotonic() - started:.1f} s, "
              f"{sum(w == 'flag' for w in cells.values())} flags, face {field.face_text()}, "
              f"{field.counter_texts()[-2:]}")
        final = sorted({w for w in cells.values() if not w.isdigit()})
        print("   the final board's words:", final)
        if won:
            # The record dialog, then the best results: Return answers each.
            for _ in range(2):
                time.sleep(1.0)
                print("   windows shown:", shown_windows(app))
                player.press("Return")
            time.sleep(0.5)
            print("   windows shown after:", shown_windows(app))
            print("   stored record:", [line for line in settings_text().splitlines() if line.startswith("Classic0")])
            print(f"   keys sent in all: {player.keys_sent}; no mouse was used")
            return 0
        player.press("F3")
        time.sleep(0.4)
    print("no win in", games, "games")
    return 1


if __name__ == "__main__":
    sys.exit(main())
