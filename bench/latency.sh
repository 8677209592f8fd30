#!/usr/bin/env bash
# The time from an input event to the window's last repaint, in the game and in the peer
# game KMines (Debian package kmines), for the same actions on a 20 x 20 board with 65 mines:
# a new game (the game's F3, KMines' Ctrl+N), a flag (right click on a covered cell) and a
# click that floods. Each program runs on an X server of its own (Xvfb) in one private
# session bus, home and font cache; bench_screen sends the events with XTest and watches the
# window's damage, in rounds that turn the order of the two.
#
#   bench/latency.sh [bin folder] [rounds]          (defaults: build/ci/bin, 30)
set -euo pipefail

bin=${1:-build/ci/bin}
rounds=${2:-30}
peer=${KMINES:-/usr/games/kmines}
for program in kalvorine bench_screen; do
  [ -x "$bin/$program" ] || { echo "no $bin/$program (build the ci preset first)" >&2; exit 2; }
done
[ -x "$peer" ] || { echo "no $peer: install the Debian package kmines" >&2; exit 2; }
bin=$(cd "$bin" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/kalv-latency-XXXXXX")
servers=()
cleanup() {
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/private-home.sh"
kalv_private_x11_session "$work"

# KMines on a custom 20 x 20 board with 65 mines, in a window whose field is about as large
# as the game's (404 pixels). The keys are the ones KMines reads ("custom width", with the
# space); under any other name it plays its default custom board, 10 x 10 with 20 mines.
cat >"$work/config/kminesrc" <<'EOF'
[Options]
custom width=20
custom height=20
custom mines=65

[KgDifficulty]
Level=Custom

[MainWindow]
1280x1024 screen: Width=470
1280x1024 screen: Height=560
RestorePositionForNextInstance=false
EOF

# start_xvfb <n>: a fresh Xvfb whose display name goes into $display (not through a command
# substitution, whose subshell would keep the server out of the list that cleanup ends).
start_xvfb() {
  local file=$work/display$1
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$file" </dev/null >/dev/null 2>&1 &
  servers+=($!)
  for _ in $(seq 200); do [ -s "$file" ] && break; sleep 0.05; done
  [ -s "$file" ] || { echo "Xvfb did not start" >&2; exit 1; }
  display=":$(cat "$file")"
}
start_xvfb 1
game_display=$display
start_xvfb 2
peer_display=$display

dbus-run-session -- bash -c '
  bin=$1 peer=$2 game_display=$3 peer_display=$4 rounds=$5
  # The game writes its defaults at its first start; then 20 x 20 Classic.
  DISPLAY=$game_display "$bin/kalvorine" >/dev/null 2>&1 & pid=$!
  DISPLAY=$game_display "$bin/bench_screen" wait 20 >/dev/null && sleep 1
  DISPLAY=$game_display "$bin/bench_screen" close; wait $pid
  sed -i -E "s/^Size = .*/Size = 2/; s/^Mode = .*/Mode = 0/" "$XDG_CONFIG_HOME/Veltrano/Kalvorine.toml"
  DISPLAY=$game_display "$bin/kalvorine" >/dev/null 2>&1 & game=$!
  DISPLAY=$peer_display "$peer" >/dev/null 2>&1 & kmines=$!
  DISPLAY=$game_display "$bin/bench_screen" wait 20 >/dev/null
  DISPLAY=$peer_display "$bin/bench_screen" wait 30 >/dev/null
  sleep 2
  status=0
  "$bin/bench_screen" latency "$game_display" "$peer_display" "$rounds" || status=$?
  DISPLAY=$game_display "$bin/bench_screen" close
  DISPLAY=$peer_display "$bin/bench_screen" close
  wait $game $kmines || true
  exit $status' _ "$bin" "$peer" "$game_display" "$peer_display" "$rounds" 2>>"$work/bus.log" || {
  status=$?
  grep -v 'Failed to set fd limit' "$work/bus.log" >&2 || true
  exit $status
}
