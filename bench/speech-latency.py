#!/usr/bin/python3
"""Times arrows in a language list as Orca hears them, inside tools/accessibility-session.sh
--orca (which sets GAME and ORCA_LOG): the settings dialog's list when the window is the
game's, or the bare list of bench_speech_plain (window "Baseline").

  speech-latency.py <label> <rounds> [rest seconds before each arrow]

Prints one line per measure: key (as Orca was told of it) -> the program's first event on the accessibility bus,
that event -> Orca's first utterance, key -> utterance, Orca's questions to the program in
between, the program's time from each question to its answer (summed), and the program's
time on a processor from the key to the utterance. Median, min and max over the rounds."""

import datetime
import importlib.util
import os
import re
import statistics
import subprocess
import sys
import time

TOOLS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools")
sys.path.insert(0, TOOLS)
import atspi_field as af  # noqa: E402

EVENT_INTERFACES = ("org.a11y.atspi.Event.Object", "org.a11y.atspi.Event.Focus")


def load_orca_log():
    """Orca's log reader, shared with the speech checks in tools/."""
    found = importlib.util.spec_from_file_location("orca_speech_check", os.path.join(TOOLS, "orca-speech-check.py"))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module.OrcaLog


OrcaLog = load_orca_log()


def seconds_of_day(epoch):
    moment = datetime.datetime.fromtimestamp(epoch)
    return moment.hour * 3600 + moment.minute * 60 + moment.second + moment.microsecond / 1e6


def processor_ms(pid):
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        with open(f"/proc/{pid}/task/{task}/schedstat") as f:
            total += int(f.read().split()[0])
    return total / 1e6


def arrow_presses(path):
    """When Orca was told of each Up or Down press (seconds since the epoch)."""
    lines = open(path, errors="replace").read().splitlines()
    presses = []
    for n, line in enumerate(lines):
        if "KEYBOARD_EVENT:  type=ATSPI_KEY_PRESSED_EVENT" in line:
            block = "\n".join(lines[n:n + 12])
            if re.search(r"keyval_name=\((Up|Down)\)", block):
                presses.append(float(re.search(r"time=(\d+\.\d+)", block).group(1)))
    return presses


def bus_traffic(path):
    """The program's event signals (times) and its answers to questions (call time, answer time)."""
    rows = [line.rstrip("\n").split("\t") for line in open(path, errors="replace") if not line.startswith("#")]
    senders = {}
    for r in rows:
        if r[0] == "sig" and len(r) > 6 and r[6] in EVENT_INTERFACES:
            senders[r[3]] = senders.get(r[3], 0) + 1
    program = max(senders, key=senders.get)
    events = [float(r[1]) for r in rows if r[0] == "sig" and r[3] == program and len(r) > 6 and r[6] in EVENT_INTERFACES]
    calls, answers = {}, []
    for r in rows:
        if r[0] == "mc" and len(r) > 7 and r[4] == program:
            calls[(r[3], r[2])] = float(r[1])
        elif r[0] in ("mr", "err") and len(r) > 5 and r[3] == program:
            asked = calls.pop((r[4], r[5]), None)
            if asked is not None:
                answers.append((asked, float(r[1])))
    return events, answers


def main():
    label, rounds = sys.argv[1], int(sys.argv[2])
    rest = float(sys.argv[3]) if len(sys.argv) > 3 else 0.0
    log = OrcaLog(os.environ["ORCA_LOG"])
    address = subprocess.check_output(["dbus-send", "--session", "--dest=org.a11y.Bus", "--print-reply=literal",
                                       "/org/a11y/bus", "org.a11y.Bus.GetAddress"]).decode().strip()
    traffic = os.path.join(os.environ["XDG_RUNTIME_DIR"], "bus.log")
    monitor = subprocess.Popen(["dbus-monitor", "--address", address, "--profile"],
                               stdout=open(traffic, "w"), stderr=subprocess.DEVNULL)
    pid = subprocess.run(["pgrep", "-n", "-f", os.environ["GAME"]], capture_output=True, text=True).stdout.split()[0]
    game = True
    try:
        wid = af.window_id("Kalvorine", timeout=8)
    except SystemExit:
        game, wid = False, af.window_id("Baseline")
    af.focus_window(wid)
    time.sleep(2.0)
    log.wait_for_silence(0.8, 6)
    if game:  # the settings dialog, its languages tab, into the list
        for key in ("F12", "ctrl+Tab", "Tab"):
            af.keys(key)
            log.wait_for_silence(0.6, 6)
    moves = []  # (key sent, processor ms before, utterance time of day, processor ms after)
    for i in range(rounds):
        time.sleep(rest)
        log.wait_for_silence(0.4, 4.0)
        start, cpu = len(log.heard), processor_ms(pid)
        sent = time.time()
        af.keys("Down" if i % 2 == 0 else "Up", delay_ms=1)
        end = time.monotonic() + 3.0
        while time.monotonic() < end:
            log.poll()
            answer = next((h for h in log.heard[start:] if h[1].strip().lower() not in ("down", "up")), None)
            if answer:
                moves.append((sent, answer, processor_ms(pid) - cpu))
                break
            time.sleep(0.005)
    monitor.terminate()
    monitor.wait()
    events, answers = bus_traffic(traffic)
    presses = arrow_presses(os.environ["ORCA_LOG"])

    columns = {name: [] for name in ("key -> event", "event -> speech", "key -> speech", "questions",
                                     "answering ms", "processor ms")}
    for sent, (spoken_at, _), cpu in moves:
        # The key as the desktop had it, which is when Orca heard of it.
        pressed = next((p for p in presses if p >= sent), None)
        event = next((e for e in events if pressed is not None and e >= pressed), None)
        if event is None:
            continue
        spoken = sent + (spoken_at - seconds_of_day(sent)) % 86400
        sent = pressed
        asked = [a - c for c, a in answers if event <= c <= spoken]
        columns["key -> event"].append((event - sent) * 1000)
        columns["event -> speech"].append((spoken - event) * 1000)
        columns["key -> speech"].append((spoken - sent) * 1000)
        columns["questions"].append(len(asked))
        columns["answering ms"].append(sum(asked) * 1000)
        columns["processor ms"].append(cpu)
    said = moves[0][1][1] if moves else "(nothing heard)"
    print(f"{label}: {len(columns['questions'])} of {rounds} moves heard, first {said!r}")
    for name, values in columns.items():
        if values:
            print(f"  {name:16s} median {statistics.median(values):7.1f}  min {min(values):7.1f}  max {max(values):7.1f}")
    return 0 if moves else 1


if __name__ == "__main__":
    sys.exit(main())
