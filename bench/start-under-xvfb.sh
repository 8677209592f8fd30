#!/usr/bin/env bash
# Runs the start benchmarks under a real X server: a private Xvfb, a private session bus,
# a fresh home and a font cache of their own (built once before the runs, as a player's
# is), so that neither the desktop nor other work on the machine shares their caches.
#
#   bench/start-under-xvfb.sh [bin folder] [bench_startup options...]
#
# The bin folder defaults to build/ci/bin; without options it runs the paired start and
# the memory of a whole game at ratios 1 and 2.
set -euo pipefail

bin=${1:-build/ci/bin}
shift || true
[ -x "$bin/bench_startup" ] || { echo "no $bin/bench_startup" >&2; exit 2; }
bin=$(cd "$bin" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/kalv-xvfb-XXXXXX")
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/private-home.sh"
kalv_private_home "$work"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" </dev/null >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")
export QT_QPA_PLATFORM=xcb

if [ $# -eq 0 ]; then
  set -- '--benchmark_filter=Start/(Paired|GamePeakMemory)' --ratio=1 --ratio=2
fi
cd "$bin"
status=0
dbus-run-session -- ./bench_startup "$@" || status=$?
exit $status
