#!/usr/bin/env bash
# Starts the game on a private Xvfb display and session bus with accessibility always on,
# with settings in a temporary folder, then runs one of the AT-SPI scripts against it:
#   tools/accessibility-session.sh [build-dir] read-field-aloud.py|win-by-keyboard.py [args]
# Needs the Debian packages xvfb, xdotool, at-spi2-core, python3-pyatspi and dbus-x11.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/default}
script=${2:-read-field-aloud.py}
shift $(( $# > 2 ? 2 : $# ))

work=$(mktemp -d)
trap 'kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/run"
chmod 700 "$work/run"
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run

display=:$(( 60 + RANDOM % 200 ))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

export GAME="$build/bin/kalvorine" SCRIPT="$here/$script"
dbus-run-session -- bash -c '
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$GAME" >"$XDG_RUNTIME_DIR/game.log" 2>&1 &
  game=$!
  status=0
  /usr/bin/python3 "$SCRIPT" "$@" || status=$?
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  exit "$status"
' accessibility-session "$@"
