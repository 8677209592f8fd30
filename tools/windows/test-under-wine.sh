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

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_xvfb 1280x1024x24
export KALV_WINE_DISPLAY="$xvfb_display"
stop() { stop_wine_and_xvfb; }
trap stop EXIT

if [ ! -f "$WINEPREFIX/.kalv-ready" ]; then
  echo "Making the Wine prefix $WINEPREFIX"
  DISPLAY="$KALV_WINE_DISPLAY" wine wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  touch "$WINEPREFIX/.kalv-ready"
fi
# The tests share no registry: one prefix per parallel job, each a copy of the first (hard links,
# but its own registry files, which Wine rewrites), each with one server for the whole run
# instead of one started and stopped per test program.
slots=${KALV_WINE_SLOTS:-6}
stop() {
  for n in $(seq 0 $((slots - 1))); do WINEPREFIX="$WINEPREFIX-$n" wineserver -k 2>/dev/null || true; done
  stop_wine_and_xvfb
}
slot_list=
for n in $(seq 0 $((slots - 1))); do
  copy="$WINEPREFIX-$n"
  if [ ! -f "$copy/.kalv-ready" ]; then
    rm -rf "$copy"
    cp -al "$WINEPREFIX" "$copy"
    for reg in "$copy"/*.reg; do cp --remove-destination "$WINEPREFIX/$(basename "$reg")" "$reg"; done
  fi
  WINEPREFIX="$copy" wineserver -p >/dev/null 2>&1 </dev/null || true  # exits non-zero once it runs
  slot_list+="${slot_list:+, }{\"id\": \"$n\", \"slots\": 1}"
done
echo "{\"version\": {\"major\": 1, \"minor\": 0}, \"local\": [{\"wineprefix\": [$slot_list]}]}" \
  >"$build/wine-resources.json"

cd "$build"
ctest --output-on-failure --timeout 300 --resource-spec-file "$build/wine-resources.json" "$@"
