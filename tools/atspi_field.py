"""What a screen reader sees of a running Kalvorine, read over AT-SPI, and keys sent to it.

Used by read-field-aloud.py and win-by-keyboard.py. Needs the system python with
python3-pyatspi (/usr/bin/python3), a session bus with the accessibility bus, and the game
started with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on an X display that xdotool can reach.
"""

import re
import subprocess
import time

import pyatspi
from gi.repository import GLib

CELL_NAME = re.compile(r"^([A-T])(\d{1,2})(?:, (.*))?$")


def pump_events(seconds=0.0):
    """Lets AT-SPI deliver the events that have arrived (and those arriving meanwhile)."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.01)


def find_application(name="Kalvorine", timeout=60.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            # Qt names the application by its desktop file name, org.example.Kalvorine.
            if app is not None and app.name.lower().split(".")[-1] == name.lower():
                return app
        time.sleep(0.5)
    raise SystemExit(f"no application named {name} on the accessibility bus")


def find(root, test):
    found = find_all(root, test, first=True)
    return found[0] if found else None


class Field:
    """The game's accessible parts: the field table, the two counters and the face button."""

    def __init__(self, app, timeout=60.0):
        end = time.monotonic() + timeout
        self.table = None
        while time.monotonic() < end:
            self.table = find(app, lambda a: a.getRole() == pyatspi.ROLE_TABLE)
            if self.table is not None:
                break
            time.sleep(0.5)
        if self.table is None:
            raise SystemExit("the game shows no table")
        self.face = find(app, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        # The counters sit in the bar beside the face button.
        self.counters = [c for c in self.face.parent
                         if c is not None and c.getRole() in (pyatspi.ROLE_STATIC, pyatspi.ROLE_LABEL)]

    def side(self):
        return self.table.queryTable().nRows

    def cell_names(self):
        """{(x, y): what the cell shows} for every cell of the board."""
        table = self.table.queryTable()
        cells = {}
        for row in range(table.nRows):
            for column in range(table.nColumns):
                name = table.getAccessibleAt(row, column).name
                match = CELL_NAME.match(name)
                if not match:
                    raise SystemExit(f"unexpected cell name {name!r}")
                x = ord(match.group(1)) - ord("A")
                y = int(match.group(2)) - 1
                if (x, y) != (column, row):
                    raise SystemExit(f"cell {name!r} found at column {column}, row {row}")
                cells[(x, y)] = match.group(3) or ""
        return cells

    def focused_cell(self):
        """(x, y) of the cell that has the accessible focus, or None."""
        table = self.table.queryTable()
        for row in range(table.nRows):
            for column in range(table.nColumns):
                if table.getAccessibleAt(row, column).getState().contains(pyatspi.STATE_FOCUSED):
                    return (column, row)
        return None

    def counter_texts(self):
        return [c.name for c in self.counters]

    def face_word(self):
        """The last word of the face's description: smiling, tense, won, lost..."""
        return self.face.description.split(" ")[-1]

    def face_text(self):
        return f"{self.face.name} ({self.face.description})"


def find_all(root, test, first=False):
    """The descendants that pass the test, breadth first; a table's cells are not entered."""
    found = []
    queue = [root]
    while queue:
        node = queue.pop(0)
        if node.getRole() == pyatspi.ROLE_TABLE and node is not root:
            continue
        for child in node:
            if child is None:
                continue
            if test(child):
                found.append(child)
                if first:
                    return found
            queue.append(child)
    return found


def window_id(title="Kalvorine", timeout=30.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                             capture_output=True, text=True)
        ids = out.stdout.split()
        if ids:
            return ids[0]
        time.sleep(0.3)
    raise SystemExit(f"no window titled {title}")


def focus_window(wid):
    subprocess.run(["xdotool", "windowfocus", "--sync", wid], check=False)


def keys(*names, delay_ms=20):
    if names:
        subprocess.run(["xdotool", "key", "--delay", str(delay_ms), *names], check=True)
