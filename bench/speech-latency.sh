#!/usr/bin/env bash
# Orca's speech after an arrow in the settings dialog's language list, weighed against the
# same three rows in a bare Qt list and a bare Qt tree (bench_speech_plain), each in a private
# session of tools/accessibility-session.sh --orca with the accessibility bus watched by
# dbus-monitor. Another Orca of this user's makes a session wait; the run then tries again.
#
#   bench/speech-latency.sh [build folder] [rounds] [rest]   (defaults: build/ci, 20, 0)
#
# rest: seconds before each arrow, so that the preview of the row before has come (1.5).
set -euo pipefail

build=$(cd "${1:-build/ci}" && pwd)
rounds=${2:-20}
rest=${3:-0}
here=$(cd "$(dirname "$0")" && pwd)
for program in kalvorine bench_speech_plain; do
  [ -x "$build/bin/$program" ] || { echo "no $build/bin/$program (build the ci preset first)" >&2; exit 2; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/kalv-speech-XXXXXX")
trap 'rm -rf "$work"' EXIT
# The session starts <folder>/bin/kalvorine: the bare views stand there under that name.
for view in list tree; do
  mkdir -p "$work/$view/bin"
  ln -s "$build/bin/bench_speech_plain" "$work/$view/bin/kalvorine"
done

measure() {
  local label=$1 folder=$2 status
  for _ in $(seq 20); do
    status=0
    "$here/../tools/accessibility-session.sh" --orca "$folder" ../bench/speech-latency.py "$label" "$rounds" "$rest" \
      2>/dev/null || status=$?
    [ "$status" -eq 77 ] || return "$status"
    sleep 5
  done
  echo "$label: skipped, another Orca kept running" >&2
}

measure "game's language list" "$build"
BENCH_SPEECH_VIEW=list measure "bare Qt list" "$work/list"
BENCH_SPEECH_VIEW=tree measure "bare Qt tree" "$work/tree"
