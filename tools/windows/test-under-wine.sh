#!/usr/bin/env bash
# Runs the tests of a Windows build tree under Wine: test-under-wine.sh <build dir> [ctest args...]
# One Xvfb (its display number chosen by the X server itself, so it cannot be one in use) and
# one wineserver serve every test program; both stop when the run ends.
set -euo pipefail
build="$(cd "$1" && pwd)"
shift

export WINEPREFIX="$build/wineprefix" WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
mkdir -p "$WINEPREFIX"

fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
xvfb=$!
read -r number <"$fifo"
rm -f "$fifo"
export KALV_WINE_DISPLAY=":$number"
stop() {
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap stop EXIT

if [ ! -f "$WINEPREFIX/.kalv-ready" ]; then
  echo "Making the Wine prefix $WINEPREFIX"
  DISPLAY="$KALV_WINE_DISPLAY" wine wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  touch "$WINEPREFIX/.kalv-ready"
fi
# One server for the whole run, instead of one started and stopped per test program.
wineserver -p

cd "$build"
ctest --output-on-failure --timeout 300 "$@"
