#!/usr/bin/env bash
# Counts the work of the game's start in instructions (callgrind), against the bare window
# with a menu and a label (bench_window_plain), at the scales 1, 2 and 4, and measures the
# peak memory of both on a 20 x 20 board. Instructions do not move with the load on the
# machine as times do, so the two can be told apart to a percent.
#
#   bench/count-start.sh [bin folder] [runs]        (defaults: build/ci/bin, 3)
#
# Every program starts fresh on an X server of its own (Xvfb, display chosen by the server)
# in a session bus of its own, with a home and a font cache of the benchmark's (the cache
# built once before the runs, as a player's is) and the game's settings written beforehand
# (English, no splash screen, 10 x 10). Counted:
#   first paint  from exec to the end of the first QWidgetRepaintManager::paintAndFlush
#   whole run    the start, 2 s without any paint after the last one, the window closed as
#                a window manager closes it (WM_DELETE_WINDOW), and the exit
# The peak memory (VmHWM) is read without valgrind, 3 s after the window showed, on 20 x 20.
# Takes a few minutes; tools/kalvorine-dev bench runs it.
set -euo pipefail

bin=${1:-build/ci/bin}
runs=${2:-3}
for program in kalvorine bench_window_plain bench_screen; do
  [ -x "$bin/$program" ] || { echo "no $bin/$program (build the ci preset first)" >&2; exit 2; }
done
command -v valgrind >/dev/null || { echo "valgrind is missing" >&2; exit 2; }
bin=$(cd "$bin" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/kalv-count-XXXXXX")
xvfb=
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/private-home.sh"
kalv_private_x11_session "$work"

# Starts a fresh Xvfb, large enough for a 20 x 20 board at scale 4, and exports DISPLAY.
start_xvfb() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 3200x2400x24 -nolisten tcp 3>"$work/display" </dev/null >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=:$(cat "$work/display")
}
stop_xvfb() {
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  xvfb=
}

# The command line of each program; the plain window with "-" runs until it is closed.
program_of() {
  case $1 in
    game) echo "$bin/kalvorine" ;;
    window) echo "$bin/bench_window_plain - text" ;;
  esac
}

set_size() {
  sed -i -E "s/^Size = .*/Size = $1/" "$XDG_CONFIG_HOME/Veltrano/Kalvorine.toml"
}

# The settings as a player has them after the first run: the game writes its defaults.
prepare_settings() {
  start_xvfb
  dbus-run-session -- bash -c '
    "$1/kalvorine" >/dev/null 2>&1 & pid=$!
    "$1/bench_screen" wait 20 >/dev/null && sleep 1
    "$1/bench_screen" close; wait $pid' _ "$bin" 2>>"$work/bus.log"
  stop_xvfb
  [ -f "$XDG_CONFIG_HOME/Veltrano/Kalvorine.toml" ] || { echo "the game wrote no settings" >&2; exit 1; }
  grep -q '^Size = ' "$XDG_CONFIG_HOME/Veltrano/Kalvorine.toml" || { echo "no Size in the settings" >&2; exit 1; }
}

# count <kind> <scale> <folder>: one counted run; prints "first whole".
count() {
  local kind=$1 scale=$2 out=$3
  mkdir -p "$out"
  start_xvfb
  QT_SCALE_FACTOR=$scale dbus-run-session -- bash -c '
    out=$1; shift
    valgrind --tool=callgrind --dump-after="QWidgetRepaintManager::paintAndFlush*" \
      --callgrind-out-file="$out/cg" "$@" >"$out/log" 2>&1 & pid=$!
    dumps=0; quiet=0
    while kill -0 $pid 2>/dev/null; do
      now=$(ls "$out" | grep -c "^cg\.[0-9]*$" || true)
      if [ "$now" -ne "$dumps" ]; then dumps=$now; quiet=0
      elif [ "$dumps" -gt 0 ]; then quiet=$((quiet + 1)); fi
      # 2 s without a new dump (20 looks 0.1 s apart): closed as a window manager does.
      if [ "$quiet" -ge 20 ]; then "'"$bin"'/bench_screen" close; break; fi
      sleep 0.1
    done
    wait $pid' _ "$out" $(program_of "$kind") 2>>"$work/bus.log"
  stop_xvfb
  local first whole
  first=$(sed -n 's/^totals: *//p' "$out/cg.1" 2>/dev/null)
  whole=$(cat "$out"/cg* | sed -n 's/^totals: *//p' | awk '{ s += $1 } END { print s }')
  [ -n "$first" ] && [ -n "$whole" ] || { echo "no counts for $kind at scale $scale (see $out/log)" >&2; exit 1; }
  echo "$first $whole"
}

# peak <kind> <scale>: VmHWM in KiB, 3 s after the window showed.
peak() {
  local kind=$1 scale=$2
  start_xvfb
  QT_SCALE_FACTOR=$scale dbus-run-session -- bash -c '
    b=$1; shift
    "$@" >/dev/null 2>&1 & pid=$!
    "$b/bench_screen" wait 20 >/dev/null && sleep 3
    sed -n "s/^VmHWM:[[:space:]]*\([0-9]*\).*/\1/p" /proc/$pid/status
    "$b/bench_screen" close; wait $pid' _ "$bin" $(program_of "$kind") 2>>"$work/bus.log"
  stop_xvfb
}

prepare_settings
set_size 0
scales=(1 2 4)
declare -A counted
for run in $(seq "$runs"); do
  for scale in "${scales[@]}"; do
    # The order turns with every run.
    kinds=(game window)
    [ $(( (run + scale) % 2 )) -eq 1 ] && kinds=(window game)
    for kind in "${kinds[@]}"; do
      counted[$kind,$scale,$run]=$(count "$kind" "$scale" "$work/run$run-$kind-$scale")
      echo "run $run, scale $scale, $kind: ${counted[$kind,$scale,$run]}" >&2
    done
  done
done

median() { tr ' ' '\n' | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
mega() { awk -v n="$1" 'BEGIN { printf "%.1f M", n / 1e6 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

echo
echo "Instructions (callgrind), English, 10 x 10; $runs runs, medians; the ratio of each run in brackets"
echo
echo "| | game | window | ratio | runs |"
echo "|---|---|---|---|---|"
for part in first whole; do
  field=1; label="exec to end of first paint"
  [ $part = whole ] && field=2 && label="whole run (start, 2 s quiet, close, exit)"
  for scale in "${scales[@]}"; do
    g=(); w=(); r=()
    for run in $(seq "$runs"); do
      gv=$(echo "${counted[game,$scale,$run]}" | cut -d' ' -f$field)
      wv=$(echo "${counted[window,$scale,$run]}" | cut -d' ' -f$field)
      g+=("$gv"); w+=("$wv"); r+=("$(ratio "$gv" "$wv")")
    done
    gm=$(echo "${g[*]}" | median); wm=$(echo "${w[*]}" | median)
    echo "| $label, scale $scale | $(mega "$gm") | $(mega "$wm") | $(ratio "$gm" "$wm") | ${r[*]} |"
  done
done

set_size 2
echo
echo "Peak memory (VmHWM) 3 s after the window showed, 20 x 20"
echo
echo "| | game | window |"
echo "|---|---|---|"
for scale in 1 4; do
  gk=$(peak game "$scale"); wk=$(peak window "$scale")
  printf '| scale %s | %.1f MiB | %.1f MiB |\n' "$scale" "$(awk -v k="$gk" 'BEGIN { print k / 1024 }')" \
    "$(awk -v k="$wk" 'BEGIN { print k / 1024 }')"
done
