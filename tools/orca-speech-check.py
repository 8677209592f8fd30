#!/usr/bin/python3
"""Plays whole games by keyboard while Orca runs, and checks what Orca says after each key.

Run it with tools/accessibility-session.sh --orca <build> orca-speech-check.py <language file>,
where the language file (english.lng, polski.lng...) is the one the game was started in
(GAME_LANGUAGE): the expected words are taken from its Access section.

Checked, each heard after its key: the first key names the cursor cell; moving down
a row says that one cell and no other; T says the time and the mines left; H says that hints
belong to Logic; the pause and its end; every Space (the cell, and the area opened when more
than one cell opened), every F (the mark and the mines left), the loss and the win (with the
record), F3's new game; then the record dialog and the best results are read. The player
knows only what the accessible cells and counters tell, and plays until it has won a game
and lost one. It prints everything Orca said during the game it won.
"""

import datetime
import importlib.util
import os
import re
import sys
import time

import atspi_field as af

HERE = os.path.dirname(os.path.abspath(__file__))
SPEECH_LINE = re.compile(r"^(\d\d):(\d\d):(\d\d(?:\.\d+)?) - SPEECH OUTPUT: '(.*)'\s*\{")
# The time goal from a key to its utterance. How fast Orca speaks is measured by the
# benchmarks; here a late utterance is only counted and printed, and an utterance not heard
# within LONGEST_WAIT seconds is a failure.
WITHIN = 1.0
LONGEST_WAIT = 5.0


def load_player_rules():
    found = importlib.util.spec_from_file_location("win_by_keyboard", os.path.join(HERE, "win-by-keyboard.py"))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


rules = load_player_rules()


def read_language(path):
    """{section: {key: value}} with the profile rules that matter here."""
    sections, current = {}, None
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.strip()
            if line.startswith("[") and line.endswith("]"):
                current = sections.setdefault(line[1:-1].lower(), {})
            elif current is not None and "=" in line and not line.startswith(";"):
                key, value = line.split("=", 1)
                value = value.strip()
                if len(value) >= 2 and value[0] == value[-1] and value[0] in "'\"":
                    value = value[1:-1]
                current.setdefault(key.strip().lower(), value)
    return sections


class Words:
    """The game's spoken texts, as the language file gives them."""

    def __init__(self, path):
        self.lng = read_language(path)
        self.access = self.lng.get("access", {})

    def __call__(self, key, *values):
        text = self.access[key]
        for n, value in enumerate(values, 1):
            text = text.replace(f"%{n}", str(value))
        return text

    def mines_left(self, n):
        return self("022") if n == 1 else self("021", n)

    def caption(self, section, key="001"):
        return self.lng[section][key]


def seconds_of_day(moment=None):
    moment = moment or datetime.datetime.now()
    return moment.hour * 3600 + moment.minute * 60 + moment.second + moment.microsecond / 1e6


class OrcaLog:
    """The utterances of Orca's debug log, read as they come."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.heard = []  # (seconds of the day, text)

    def poll(self):
        try:
            with open(self.path, "rb") as f:
                f.seek(self.offset)
                data = f.read()
        except FileNotFoundError:
            return
        end = data.rfind(b"\n") + 1
        self.offset += end
        for line in data[:end].decode("utf-8", "replace").splitlines():
            match = SPEECH_LINE.match(line)
            if match:
                h, m, s, text = match.groups()
                self.heard.append((int(h) * 3600 + int(m) * 60 + float(s), text))

    def wait_for_silence(self, still, longest):
        """Returns once Orca has said nothing for still seconds, or after longest seconds."""
        end = time.monotonic() + longest
        self.poll()
        count, since = len(self.heard), time.monotonic()
        while time.monotonic() < end and time.monotonic() - since < still:
            time.sleep(0.03)
            self.poll()
            if len(self.heard) != count:
                count, since = len(self.heard), time.monotonic()


def plain(text):
    """An utterance without Orca's closing full stop."""
    text = text.strip()
    return text[:-1] if text.endswith(".") else text


class Checker:
    def __init__(self, field, words, log):
        self.field = field
        self.words = words
        self.log = log
        self.failures = []
        self.passed = []
        self.late = []  # (what, text, seconds, goal): heard, but after the time goal
        self.cursor = None
        self.last_start, self.last_sent = 0, seconds_of_day()
        self.best = 999
        self.record = False

    # --- Speech ---------------------------------------------------------------------------

    def press(self, *keys, delay_ms=5):
        if keys:
            af.keys(*keys, delay_ms=delay_ms)

    def quiet(self, still=0.25, longest=3.0):
        """Waits until Orca has said nothing for a moment."""
        self.log.wait_for_silence(still, longest)

    def expect(self, keys, expected, what, settle=0.15, forbid=None, within=WITHIN):
        """Sends the keys and waits for the utterance: expected is the very text, a function
        of the state after the keys that gives it, or a pattern the utterance begins with."""
        if keys:
            self.quiet()
            self.last_start, self.last_sent = len(self.log.heard), seconds_of_day()
        # No keys: what the last keys brought on is looked for.
        start, sent = self.last_start, self.last_sent
        self.press(*keys)
        time.sleep(settle)
        af.pump_events()
        text = expected() if callable(expected) else expected
        deadline = time.monotonic() + max(within, LONGEST_WAIT)
        found = None
        while time.monotonic() < deadline:
            self.log.poll()
            for at, said in self.log.heard[start:]:
                if (at - sent) % 86400 > 3600:
                    continue  # said before the key, logged after the look
                if (text.match(plain(said)) if isinstance(text, re.Pattern) else plain(said) == text):
                    found = (at - sent) % 86400
                    text = plain(said)
                    break
            if found is not None:
                break
            time.sleep(0.02)
        after = [said for _, said in self.log.heard[start:]]
        if found is None:
            self.failures.append(f"{what}: expected {text!r} after {' '.join(keys)}, heard {after}")
        else:
            self.passed.append((what, text, found))
            if found > within:
                self.late.append((what, text, found, within))
        if forbid is not None:
            time.sleep(0.3)
            self.log.poll()
            for _, said in self.log.heard[start:]:
                if plain(said) != text and forbid(plain(said)):
                    self.failures.append(f"{what}: also heard {said!r}")
        return found is not None

    # --- The board as the screen reader tells it ---------------------------------------

    def canonical(self, cells):
        """The cell words in the English of the player's rules."""
        names = {self.words("002"): "covered", self.words("003"): "flag"}
        return {c: names.get(w, w) for c, w in cells.items()}

    def cell_name(self, cell, cells=None):
        cells = cells if cells is not None else self.field.cell_names()
        words = cells[cell]
        position = f"{chr(65 + cell[0])}{cell[1] + 1}"
        return f"{position}, {words}" if words else position

    def counter(self, key):
        prefix = self.words(key) + " "
        for text in self.field.counter_texts():
            if text.startswith(prefix):
                return int(text[len(prefix):])
        raise SystemExit(f"no counter named {prefix!r} in {self.field.counter_texts()}")

    def face(self):
        return self.field.face_word()

    def ended(self):
        return self.face() in (self.words("017"), self.words("018"))

    # --- Moves ---------------------------------------------------------------------------

    def move_to(self, target):
        if self.cursor is None:
            self.press("Home")
            time.sleep(0.1)
            af.pump_events()
            self.cursor = self.field.focused_cell() or (0, 0)
        x, y = self.cursor
        tx, ty = target
        moves = ["Right"] * (tx - x) + ["Left"] * (x - tx) + ["Down"] * (ty - y) + ["Up"] * (y - ty)
        if moves:
            self.press(*moves)
            time.sleep(0.05)
        self.cursor = target

    def act(self, cell, key):
        """Space or F on the cell, with the check of what is said after it."""
        self.move_to(cell)
        before = self.field.cell_names()
        covered = self.words("002")

        def report():
            after = self.field.cell_names()
            name = self.cell_name(cell, after)
            if self.face() == self.words("018"):
                return f"{name}. {self.words('023')}"
            if self.face() == self.words("017"):
                time_taken = self.counter("011")
                text = f"{name}. {self.words('024', time_taken)}"
                # A record beats the best time strictly; a fresh store holds 999 everywhere.
                self.record = time_taken < self.best
                return f"{text}, {self.words('025')}" if self.record else text
            if key == "space":
                opened = sum(1 for c in after if before[c] == covered and after[c] != covered
                             and after[c] != self.words("003"))
                return f"{name}, {self.words('020', opened)}" if opened > 1 else name
            if after[cell] in (covered, self.words("003"), self.words("004")):
                return f"{name}, {self.words.mines_left(self.counter('010'))}"
            return name

        opened_before = sum(1 for w in before.values() if w != covered and w != self.words("003"))
        what = "Space" if key == "space" else "F"
        passed = len(self.passed)
        self.expect([key], report, what, settle=0.2)
        if len(self.passed) > passed and self.ended():
            # The end of the game is listed apart.
            _, text, delay = self.passed[-1]
            self.passed[-1] = ("win" if self.face() == self.words("017") else "loss", text, delay)
        opened = sum(1 for w in self.field.cell_names().values() if w != covered and w != self.words("003"))
        return opened - opened_before

    def lose_one_game(self):
        """Uncovers cell after cell, as no player would, until a mine goes off."""
        side = self.field.side()
        for y in range(side):
            for x in range(side):
                if self.ended():
                    return
                if self.field.cell_names()[(x, y)] == self.words("002"):
                    self.act((x, y), "space")

    def play_one_game(self):
        """Plays until the end; True for a win. Every key's report is checked."""
        side = self.field.side()
        while not self.ended():
            cells = self.canonical(self.field.cell_names())
            safe, mines = rules.deduce(cells, side)
            if not safe and not mines:
                safe = {rules.best_guess(cells, side, self.counter("010"))}
            for cell in sorted(mines):
                if self.ended():
                    break
                if cells[cell] == "covered":
                    self.act(cell, "f")
            for cell in sorted(safe):
                if self.ended():
                    break
                self.act(cell, "space")
        return self.face() == self.words("017")


def main():
    if len(sys.argv) < 2:
        raise SystemExit("usage: orca-speech-check.py <language file>")
    program = os.path.dirname(os.environ["GAME"])
    words = Words(os.path.join(program, "languages", sys.argv[1]))
    log = OrcaLog(os.environ["ORCA_LOG"])
    app = af.find_application()
    field = af.Field(app)
    af.focus_window(af.window_id())
    time.sleep(1.5)
    log.poll()
    check = Checker(field, words, log)
    covered = words("002")

    # The first key brings the cursor out on A1; moving down says the one cell.
    check.expect(["Home"], f"A1, {covered}", "first key")
    check.cursor = (0, 0)
    check.expect(["Down"], f"A2, {covered}", "down a row",
                 forbid=lambda said: re.match(r"^[A-T]\d{1,2}, ", said) is not None)
    check.cursor = (0, 1)
    check.expect(["t"], lambda: f"{words('011')} 0, {words.mines_left(check.counter('010'))}. "
                               f"{words('037', 'Classic', field.side())}", "T")
    check.expect(["h"], words("035"), "H outside Logic")
    check.expect(["F10"], words("027"), "pause")
    check.expect(["F10"], f"{words('028')}. A2, {covered}", "end of the pause")

    transcript_start = None
    won = lost = False
    games = 0
    while not (won and lost) and games < 40:
        games += 1
        log.poll()
        start = len(log.heard)
        if won:
            # A loss is still to be heard: the quick way.
            check.lose_one_game()
            lost = check.face() == words("018")
        elif check.play_one_game():
            if check.record:
                check.best = check.counter("011")
                # The record dialog, then the best results: read as dialogs, answered with Return.
                check.expect([], re.compile(re.escape(words.caption("record"))), "record dialog", within=3.0)
                check.expect(["Return"], re.compile(re.escape(words.caption("bestresults"))), "best results",
                             within=3.0)
                check.press("Return")
                time.sleep(0.5)
                # With no window manager nobody gives the main window the keyboard back.
                af.focus_window(af.window_id())
            if not won:
                won = True
                transcript_start = start
                log.poll()
                transcript_end = len(log.heard)
        else:
            lost = True
        check.expect(["F3"], lambda: f"{words('026', 'Classic', field.side())}, "
                                     f"{words.mines_left(check.counter('010'))}", "new game", settle=0.3)
        check.cursor = None

    log.poll()
    if transcript_start is not None:
        print("What Orca said in the game that was won:")
        for at, said in log.heard[transcript_start:transcript_end]:
            stamp = datetime.timedelta(seconds=round(at, 3))
            print(f"   {stamp}  {said}")
    kinds = {}
    for what, text, delay in check.passed:
        kinds.setdefault(what, []).append((text, delay))
    print("\nChecked (utterance, seconds after the key):")
    for what, heard in kinds.items():
        slowest = max(d for _, d in heard)
        print(f"   {what}: {len(heard)} times, slowest {slowest:.2f} s; e.g. {heard[0][0]!r} "
              f"({heard[0][1]:.2f} s)")
    if check.late:
        print(f"\nHeard after the time goal ({len(check.late)} of {len(check.passed)}; speed is the benchmarks' to judge):")
        for what, text, delay, goal in check.late:
            print(f"   {what}: {text!r} after {delay:.2f} s (goal {goal:.2f} s)")
    opened = re.compile(r"\d+".join(map(re.escape, words.access["020"].split("%1"))))
    if not any(what == "Space" and opened.search(text) for what, text, _ in check.passed):
        check.failures.append("no Space opened an area with its count said")
    for end in ("win", "loss"):
        if end not in kinds:
            check.failures.append(f"no {end} was told")
    if not won:
        check.failures.append(f"no game won in {games} games")
    if not lost:
        check.failures.append("no game lost")
    if check.failures:
        print("\nFAILED:")
        for failure in check.failures:
            print("   " + failure)
        return 1
    print(f"\nAll {len(check.passed)} checks held in {games} games.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
