# Sourced by the scripts that run the Windows build under Wine: one Xvfb for the whole run.
#   start_xvfb <width>x<height>x<depth>
# The server picks its display number itself (-displayfd) and writes it into a fifo, so the
# number is never one already in use. Sets xvfb (its process id) and xvfb_display (":N"); stops
# the script with a message when the server did not start.
start_xvfb() {
  local fifo number=
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb=$!
  # Empty when Xvfb is missing or exits before it has a display: the fifo then just closes.
  read -r number <"$fifo" || true
  rm -f "$fifo"
  if [ -z "$number" ]; then
    kill "$xvfb" 2>/dev/null || true
    echo "${0##*/}: Xvfb did not start (is the package xvfb installed?)" >&2
    exit 1
  fi
  xvfb_display=":$number"
}

stop_xvfb() {
  kill "$xvfb" 2>/dev/null || true
}

# For an exit trap: the Wine server of the current prefix, then the X server.
stop_wine_and_xvfb() {
  wineserver -k 2>/dev/null || true
  stop_xvfb
}

# What every script that drives the Windows build on its own display begins with: Wine's
# settings (no Mono or Gecko prompts, no menu entries written into the caller's desktop), one
# Xvfb of the given size as DISPLAY, both stopped on exit.
#   start_wine_display <width>x<height>x<depth>
start_wine_display() {
  export WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
  start_xvfb "$1"
  export DISPLAY="$xvfb_display"
  trap stop_wine_and_xvfb EXIT
}

# Runs a command for its effect alone: no output, no input, and its failure is not the script's.
quiet() { "$@" >/dev/null 2>&1 </dev/null || true; }
