#!/usr/bin/python3
"""A short game on Wayland, played through the accessibility tree: the window's texts, a flag
and the mine counter, an uncovered cell, and a new game from the face button.

Run it with tools/wayland-session.sh, which starts weston, a session bus and the game (its
process id in GAME_PID); the argument is the language file the game was started in.
Wayland lets no client send keys to another, so each cell is worked by its accessible
actions, the ones bound to Space and F.
"""

import os
import sys

import pyatspi

import atspi_field as af


def read_section(path, wanted):
    values, current = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                current = line[1:-1].lower()
            elif current == wanted.lower() and "=" in line and not line.startswith(";"):
                key, value = line.split("=", 1)
                values.setdefault(key.strip(), value.strip())
    return values


failures = []


def check(what, ok, detail=""):
    print(("ok     " if ok else "FAILED ") + what + (f": {detail}" if detail else ""))
    if not ok:
        failures.append(what)


def loaded_platform(pid):
    """The Qt platform plugin the game has loaded, read from its memory map."""
    with open(f"/proc/{pid}/maps", encoding="utf-8", errors="replace") as f:
        maps = f.read()
    for plugin in ("libqwayland-generic.so", "libqxcb.so", "libqoffscreen.so"):
        if plugin in maps:
            return plugin
    return "none"


def act(cell, name):
    action = cell.queryAction()
    for i in range(action.nActions):
        if action.getName(i) == name:
            action.doAction(i)
            return
    raise SystemExit(f"cell {cell.name!r} has no action {name!r}")


def wait_for(test, seconds=5.0):
    for _ in range(int(seconds / 0.05)):
        af.pump_events(0.05)
        if test():
            return True
    return test()


def main():
    access = read_section(sys.argv[1], "Access")
    menu = read_section(sys.argv[1], "Kalvorine")
    covered, flag = access["002"], access["003"]

    app = af.find_application()
    field = af.Field(app)
    check("the game runs on Qt's Wayland platform", loaded_platform(os.environ["GAME_PID"]) == "libqwayland-generic.so",
          loaded_platform(os.environ["GAME_PID"]))

    frames = [w for w in app if w is not None and w.getRole() == pyatspi.ROLE_FRAME]
    check("one main window titled Kalvorine", [w.name for w in frames] == ["Kalvorine"], str([w.name for w in frames]))
    bar = af.find(app, lambda a: a.getRole() == pyatspi.ROLE_MENU_BAR)
    menus = [m.name for m in bar] if bar is not None else []
    wanted = [menu["001"].replace("&", ""), menu["002"].replace("&", "")]
    check("the menu bar reads the language's menus", menus[:2] == wanted, f"{menus[:2]} against {wanted}")
    check("a 10 x 10 field", field.side() == 10, str(field.side()))

    cells = field.cell_names()
    check("a new board shows only covered cells", set(cells.values()) == {covered}, str(set(cells.values())))
    check("the mine counter shows 15", "15" in field.counter_texts()[0], str(field.counter_texts()))

    table = field.table.queryTable()
    act(table.getAccessibleAt(0, 0), "Toggle")
    check("F on A1 puts a flag", wait_for(lambda: field.cell_names()[(0, 0)] == flag), field.cell_names()[(0, 0)])
    check("the mine counter goes to 14", wait_for(lambda: "14" in field.counter_texts()[0]),
          str(field.counter_texts()))

    act(table.getAccessibleAt(4, 4), "Press")
    check("uncovering E5 answers on the board",
          wait_for(lambda: field.cell_names()[(4, 4)] != covered), field.cell_names()[(4, 4)])
    opened = [c for c, words in field.cell_names().items() if words != covered]
    print(f"       E5 shows {field.cell_names()[(4, 4)]!r}; {len(opened)} cells are no longer covered")

    face = field.face.queryAction()
    face.doAction(0)
    check("the face button lays a new board",
          wait_for(lambda: set(field.cell_names().values()) == {covered}), str(set(field.cell_names().values())))
    check("and the counter shows 15 again", wait_for(lambda: "15" in field.counter_texts()[0]),
          str(field.counter_texts()))

    print("passed" if not failures else f"{len(failures)} checks failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
