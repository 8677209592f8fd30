#!/usr/bin/python3
"""Reads every window of the game with Orca, the way a blind player does, and checks what
Orca says: the final board after a loss and the pause, a repeated arrow at the field's edge,
the mode and size on demand, the status bar, the best results, the guide, the settings
dialog's sizes and languages, and the about box.

Run it with tools/accessibility-session.sh --orca <build> orca-windows-check.py <language
file> [transcript], where the language file is the one the game was started in
(GAME_LANGUAGE). Every step's keys and what Orca said after them, with the seconds from the
keys to the first utterance, go to the transcript (default: standard output).
"""

import importlib.util
import os
import re
import sys
import time

import atspi_field as af

HERE = os.path.dirname(os.path.abspath(__file__))
# How long a step waits for what it expects before it counts it as not said. The speed of the
# speech is the benchmarks' business (bench/speech-latency.sh): a step's own time goal is
# printed beside what was heard, never failed on, so a busy machine cannot fail the check.
LONGEST_WAIT = 5.0


def load(name, file):
    found = importlib.util.spec_from_file_location(name, os.path.join(HERE, file))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


speech = load("orca_speech_check", "orca-speech-check.py")


class Session:
    def __init__(self, log, out):
        self.log = log
        self.out = out
        self.failures = []
        self.checked = 0

    def quiet(self, still=0.3, longest=4.0):
        self.log.wait_for_silence(still, longest)

    def step(self, what, keys, expect=(), within=1.0, listen=1.5, forbid=()):
        """Sends the keys, gathers what Orca says for listen seconds (longer while an expected
        pattern is still missing), and checks that each expected pattern is heard and no
        forbidden one is. within is the step's time goal, printed with the transcript."""
        self.quiet()
        start, sent = len(self.log.heard), speech.seconds_of_day()
        began = time.monotonic()
        if keys:
            af.keys(*keys, delay_ms=30)

        def heard_now():
            return [((at - sent) % 86400, speech.plain(said)) for at, said in self.log.heard[start:]]

        def missing():
            return [p for p in expect if not any(re.search(p, s) for _, s in heard_now())]

        while True:
            time.sleep(0.05)
            self.log.poll()
            waited = time.monotonic() - began
            if waited >= LONGEST_WAIT or (waited >= listen and not missing()):
                break
        self.quiet(still=0.3, longest=2.0)
        heard = heard_now()
        print(f"\n== {what}: keys {' '.join(keys) or '(none)'}", file=self.out)
        for delay, said in heard:
            print(f"   {delay:5.2f} s  {said}", file=self.out)
        if not heard:
            print("   (silence)", file=self.out)
        for pattern in expect:
            self.checked += 1
            match = [(d, s) for d, s in heard if re.search(pattern, s)]
            if not match:
                self.failures.append(f"{what}: nothing matched {pattern!r}; heard {[s for _, s in heard]}")
            else:
                mark = "within" if match[0][0] <= within else "OVER"
                print(f"   goal {within:.2f} s: {mark} ({match[0][0]:.2f} s)", file=self.out)
        for pattern in forbid:
            self.checked += 1
            if any(re.search(pattern, s) for _, s in heard):
                self.failures.append(f"{what}: heard {pattern!r}")
        self.out.flush()
        return heard


def lose(field, words):
    """Uncovers cells from the top left by Space until a mine goes off."""
    af.keys("Home")
    time.sleep(0.2)
    side = field.side()
    for y in range(side):
        for x in range(side):
            if field.face_word() == words("018"):
                return True
            cells = field.cell_names()
            if cells[(x, y)] != words("002"):
                continue
            cursor = field.focused_cell() or (0, 0)
            moves = (["Right"] * (x - cursor[0]) + ["Left"] * (cursor[0] - x) + ["Down"] * (y - cursor[1])
                     + ["Up"] * (cursor[1] - y))
            af.keys(*moves, "space", delay_ms=10)
            time.sleep(0.15)
            af.pump_events()
    return field.face_word() == words("018")


def main():
    program = os.path.dirname(os.environ["GAME"])
    language = sys.argv[1]
    words = speech.Words(os.path.join(program, "languages", language))
    out = open(sys.argv[2], "w", encoding="utf-8") if len(sys.argv) > 2 else sys.stdout
    lng = words.lng
    log = speech.OrcaLog(os.environ["ORCA_LOG"])
    app = af.find_application()
    field = af.Field(app)
    main_window = af.window_id()
    af.focus_window(main_window)
    time.sleep(1.5)
    s = Session(log, out)
    covered = words("002")
    esc = re.escape

    def refocus():
        time.sleep(0.4)
        af.focus_window(main_window)
        time.sleep(0.4)

    # 2. A repeated arrow at the edge says the cell again.
    s.step("first key", ["Home"], [f"^A1, {esc(covered)}$"])
    s.step("left at the left edge", ["Left"], [f"^A1, {esc(covered)}"])
    s.step("up at the top edge, twice", ["Up", "Up"], [f"^A1, {esc(covered)}"])

    # 8. The mode and size on demand, and the status bar.
    s.step("T", ["t"], [esc(words("011")), "Classic", "10"])
    s.step("status bar (Orca+KP_Enter twice)", ["Insert+KP_Enter", "Insert+KP_Enter"], ["Classic"],
           forbid=["[Nn]o status bar|[Nn]ie znaleziono|not found"])

    # 6. Pause and its end, and the arrows while paused.
    s.step("pause", ["F10"], [f"^{esc(words('027'))}"], within=0.25)
    s.step("an arrow while paused", ["Right"], [esc(words("027"))])
    s.step("end of the pause", ["F10"], [f"^{esc(words('028'))}"], within=0.25)

    # 1. After a loss the arrows read the final board.
    if lose(field, words):
        s.step("after the loss: right", ["Right"], [r"^[A-T]\d{1,2}"])
        s.step("after the loss: down", ["Down"], [r"^[A-T]\d{1,2}"])
        mines = [c for c, w in field.cell_names().items() if w in (words("006"), words("007"))]
        print(f"\n   (the final board shows {len(mines)} mines)", file=out)
    else:
        s.failures.append("no game was lost")
    s.step("new game", ["F3"], [esc(words("026").split("%")[0])])

    # 3. The best results: every mode, size, time and name.
    caption = lng["bestresults"]["001"]
    heard = s.step("best results", ["F11"], [esc(caption)], listen=3.0)
    levels = [lng["properties"][k] for k in ("005", "008", "011")]
    said = " ".join(t for _, t in heard)
    for mode in ("Classic", "Logic", "Crazy"):
        s.checked += 1
        if said.count(mode) < 3:
            s.failures.append(f"best results: {mode} heard {said.count(mode)} times of 3")
    for level in levels:
        s.checked += 1
        if said.count(level) < 3:
            s.failures.append(f"best results: {level} heard {said.count(level)} times of 3")
    s.step("best results: closed", ["Return"], [])
    refocus()

    # 4. The guide: the text line by line with a caret; headings as a tree of leaves.
    heard = s.step("guide", ["F1"], [], listen=3.0)
    s.checked += 1
    if any(len(t) > 2000 for _, t in heard):
        s.failures.append("guide: one utterance of the whole text")
    s.step("guide: down a line", ["Down"], [r"\w"], forbid=[r"^.{2000,}"])
    s.step("guide: down a line again", ["Down"], [r"\w"], forbid=[r"^.{2000,}"])
    s.step("guide: to the headings", ["shift+Tab"], [r"\w"])
    s.step("guide: next heading", ["Down"], [r"\w"])
    heard = s.step("guide: next heading again", ["Down"], [r"\w"])
    s.step("guide: closed", ["Escape"], [])
    refocus()

    # 7 and 5. The settings: the sizes with their descriptions, the languages.
    props = lng["properties"]
    s.step("settings", ["F12"], [esc(props["001"])], listen=2.5)
    s.step("settings: to the sizes", ["Tab"], [esc(props["005"]), esc(props["006"])])
    s.step("settings: next size", ["Down"], [esc(props["008"]), esc(props["009"])],
           forbid=[esc(props["004"])])
    s.step("settings: back", ["Up"], [esc(props["005"]), esc(props["006"])], forbid=[esc(props["004"])])
    s.step("settings: to the tabs", ["shift+Tab"], [esc(props["002"])])
    s.step("settings: languages tab", ["Right"], [esc(props["003"])])
    s.step("settings: into the list", ["Tab"], [])
    # Each row is one utterance: its language, file and version, and its mark in the words of
    # the language the dialog opened in. The stored language is never the first of the rows.
    def row_of(file):
        info = speech.read_language(os.path.join(program, "languages", file)).get("info", {})
        return info.get("language", "-"), file, info.get("version", "-")

    rows = sorted(row_of(f) for f in os.listdir(os.path.join(program, "languages")) if f.endswith(".lng"))
    stored = next(i for i, row in enumerate(rows) if row[1] == language)

    def spoken_row(row, mark):
        return "^" + esc(words(mark, ", ".join(row))) + "$"

    s.step("settings: the language above", ["Up"], [spoken_row(rows[stored - 1], "039")], within=0.1)
    s.step("settings: back to the stored language", ["Down"], [spoken_row(rows[stored], "038")], within=0.1)
    # Esc does nothing in this dialog, and the list keeps Return: back to a size button, where
    # Return is OK, which keeps the stored language and starts a new game.
    s.step("settings: back to the tabs", ["shift+Tab"], [])
    s.step("settings: the game tab", ["Left"], [esc(props["002"])])
    s.step("settings: a size button", ["Tab"], [esc(props["005"])])
    s.step("settings: OK", ["Return"], [], listen=1.0)
    refocus()

    # 7. The about box: name and version.
    about = lng["about"]
    s.step("about box", ["F2"], [esc(about["001"]), "Kalvorine", esc(about["006"]) + r" 1\.1\.09"], listen=2.5)
    s.step("about box: closed", ["Return"], [])
    refocus()

    print(f"\n{s.checked} checks, {len(s.failures)} failed", file=out)
    for failure in s.failures:
        print("FAILED: " + failure, file=out)
        print("FAILED: " + failure)
    return 1 if s.failures else 0


if __name__ == "__main__":
    sys.exit(main())
