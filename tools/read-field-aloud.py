#!/usr/bin/python3
"""Reads the running game the way a screen reader does: every cell's name, the counters and
the face button; then plays a few keys and prints what changed and which events arrived.

Run it with tools/accessibility-session.sh, which starts the game on Xvfb and a session bus.
"""

import sys

import pyatspi

import atspi_field as af

heard = []


def listen(event):
    source = event.source
    name = source.name if source is not None else "?"
    heard.append(f"{event.type}: {name}")


def show_board(field, cells):
    side = field.side()
    for y in range(side):
        row = []
        for x in range(side):
            words = cells[(x, y)]
            row.append({"covered": "#", "flag": "F", "double flag": "D", "empty": "."}.get(words, words[:1]))
        print("   " + " ".join(row))


def main():
    app = af.find_application()
    field = af.Field(app)
    wid = af.window_id()
    af.focus_window(wid)
    print(f"table: {field.table.name!r}, {field.side()} x {field.side()}, {field.table.childCount} cells")
    cells = field.cell_names()
    names = [f"{chr(65 + x)}{y + 1}, {cells[(x, y)]}" for y in range(field.side()) for x in range(field.side())]
    print("cells:", "; ".join(names))
    print("counters:", field.counter_texts())
    print("face:", field.face_text(), "actions:",
          [field.face.queryAction().getName(i) for i in range(field.face.queryAction().nActions)])
    assert all(words == "covered" for words in cells.values()), "a new board shows only covered cells"

    pyatspi.Registry.registerEventListener(listen, "object:property-change:accessible-name",
                                           "object:property-change:accessible-description",
                                           "object:state-changed:focused", "focus:")

    def play(*keys):
        before = field.cell_names()
        heard.clear()
        af.keys(*keys)
        af.pump_events(0.6)
        after = field.cell_names()
        changed = {c: (before[c], after[c]) for c in after if before[c] != after[c]}
        print(f"\nkeys {' '.join(keys)}: cursor at {field.focused_cell()}, {len(changed)} cells changed")
        for (x, y), (old, new) in sorted(changed.items(), key=lambda item: (item[0][1], item[0][0]))[:12]:
            print(f"   {chr(65 + x)}{y + 1}: {old} -> {new}")
        print("   counters:", field.counter_texts(), " face:", field.face_text())
        print(f"   events ({len(heard)}):", "; ".join(heard[:8]), "..." if len(heard) > 8 else "")
        return changed

    play("Right")                       # the cursor appears on A1
    play("Right", "Right", "Down")      # C2
    play("f")                           # flag it
    play("f")                           # and take the flag away
    play("End", "Page_Down", "space")    # uncover the bottom-right corner
    print("\nboard now:")
    show_board(field, field.cell_names())
    return 0


if __name__ == "__main__":
    sys.exit(main())
