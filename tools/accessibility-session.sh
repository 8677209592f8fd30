#!/usr/bin/env bash
# Starts the game on a private Xvfb display and session bus with accessibility always on,
# with settings in a temporary folder, then runs one of the AT-SPI scripts against it:
#   tools/accessibility-session.sh [--orca] [build-dir] read-field-aloud.py|win-by-keyboard.py [args]
# --orca runs the screen reader Orca as well, its speech going nowhere but its debug log,
# which the script finds in ORCA_LOG. GAME_LANGUAGE (pl, de, en) sets the desktop language
# the game's first start takes its language file from.
# Needs the Debian packages xvfb, xdotool, at-spi2-core, python3-pyatspi and dbus-x11, and
# orca for --orca; without them it exits with 77, the status of a test that cannot run here.
set -euo pipefail

orca=
if [ "${1:-}" = --orca ]; then
  orca=1
  shift
fi
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/default}
script=${2:-read-field-aloud.py}
shift $(( $# > 2 ? 2 : $# ))

needed=(Xvfb xdotool dbus-run-session /usr/bin/python3)
[ -n "$orca" ] && needed+=(orca)
for program in "${needed[@]}"; do
  if ! command -v "$program" >/dev/null; then
    echo "skipped: $program is not installed" >&2
    exit 77
  fi
done
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
  echo "skipped: python3-pyatspi is not installed" >&2
  exit 77
fi

work=$(mktemp -d)
trap 'kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/run" "$work/orca"
chmod 700 "$work/run"
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run

# The X server picks a free display itself and writes its number once it accepts clients,
# so the session never talks to a server someone else started.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" </dev/null >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; kill -0 "$xvfb" 2>/dev/null || break; sleep 0.1; done
if ! [ -s "$work/display" ] || ! kill -0 "$xvfb" 2>/dev/null; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=:$(cat "$work/display")

export GAME="$build/bin/kalvorine" SCRIPT="$here/$script" ORCA=$orca ORCA_PREFS=$work/orca
export ORCA_LOG=${ORCA_LOG:-$work/orca.log}
dbus-run-session -- bash -c '
  orca=
  if [ -n "$ORCA" ]; then
    # Orca runs once per user: wait for another run to end, or give up as a test that
    # cannot run here.
    for _ in $(seq 120); do pgrep -u "$(id -u)" -x orca >/dev/null || break; sleep 0.5; done
    if pgrep -u "$(id -u)" -x orca >/dev/null; then
      echo "skipped: another Orca runs for this user" >&2
      exit 77
    fi
    # Speech off: Orca still logs every utterance, and no synthesiser is needed. Orca writes
    # its log unflushed unless it is a terminal, so it gets one, which script(1) copies out.
    script --quiet --flush --command \
      "exec orca --disable speech --user-prefs \"$ORCA_PREFS\" --debug-file /dev/tty" "$ORCA_LOG" \
      >/dev/null 2>&1 &
    terminal=$!
    for _ in $(seq 100); do grep -q "Startup complete" "$ORCA_LOG" 2>/dev/null && break; sleep 0.1; done
    orca=$(pgrep -P "$terminal" -x orca || true)
  fi
  # On the X display, whatever platform the tests around choose for themselves.
  LANGUAGE=${GAME_LANGUAGE:-en} QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
    "$GAME" >"$XDG_RUNTIME_DIR/game.log" 2>&1 &
  game=$!
  status=0
  /usr/bin/python3 "$SCRIPT" "$@" || status=$?
  kill "$game" 2>/dev/null || true
  if [ -n "$orca" ]; then
    kill "$orca" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$orca" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$orca" 2>/dev/null || true
  fi
  wait 2>/dev/null || true
  exit "$status"
' accessibility-session "$@"
