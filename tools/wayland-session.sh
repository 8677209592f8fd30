#!/usr/bin/env bash
# Runs the game on a headless Wayland compositor (weston with its headless back end and the
# pixman renderer) on a private XDG_RUNTIME_DIR and session bus, and plays a short game
# through the accessibility tree with tools/wayland-smoke.py:
#   tools/wayland-session.sh <build-dir>
# Needs weston, qt6-wayland, at-spi2-core, python3-pyatspi and dbus-daemon; without them it
# exits with 77, the status of a test that cannot run here. The compositor's and the game's
# output are printed at the end.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../build/ci}

skip() {
  echo "skipped: $*" >&2
  exit 77
}
for program in weston dbus-run-session /usr/bin/python3; do
  command -v "$program" >/dev/null || skip "$program is not installed"
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
[ -e /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is not installed"
wayland_plugin=$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland-generic.so' 2>/dev/null | head -n 1)
[ -n "$wayland_plugin" ] || skip "qt6-wayland is not installed"

work=$(mktemp -d)
compositor=
cleanup() {
  [ -n "$compositor" ] && kill "$compositor" 2>/dev/null
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/config" "$work/run"
chmod 700 "$work/run"
export XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/run
unset DISPLAY WAYLAND_DISPLAY

# The socket is named by us inside the private folder, so no other compositor is met.
socket=kalvorine-wayland
weston --backend=headless-backend.so --use-pixman --socket="$socket" --idle-time=0 \
  --width=1024 --height=768 --no-config >"$work/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
  kill -0 "$compositor" 2>/dev/null || break
  sleep 0.1
done
if [ ! -S "$XDG_RUNTIME_DIR/$socket" ]; then
  cat "$work/weston.log" >&2
  echo "weston did not start" >&2
  exit 1
fi
echo "weston is up on $XDG_RUNTIME_DIR/$socket (headless, pixman)"

export WAYLAND_DISPLAY=$socket GAME="$build/bin/kalvorine" SCRIPT="$here/wayland-smoke.py"
export LANGUAGE_FILE="$here/../data/languages/english.lng"
status=0
dbus-run-session -- bash -c '
  LANGUAGE=en QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
    "$GAME" >"$XDG_RUNTIME_DIR/game.log" 2>&1 &
  game=$!
  status=0
  GAME_PID=$game /usr/bin/python3 "$SCRIPT" "$LANGUAGE_FILE" || status=$?
  kill "$game" 2>/dev/null || true
  wait "$game" 2>/dev/null || true
  exit $status
' || status=$?
echo "--- the game's output"
cat "$XDG_RUNTIME_DIR/game.log" 2>/dev/null || true
echo "--- weston's log (last lines)"
tail -n 15 "$work/weston.log"
exit $status
