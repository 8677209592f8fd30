#!/usr/bin/env bash
# Screenshots of the Windows game under Wine, from the program folder of a build tree:
#   screenshots.sh <build dir> <output dir>
# main-100.png and main-200.png (Wine's LogPixels 96 and 192, as Windows' 100 % and 200 %
# scaling), settings-polski-100.png (the settings dialog in Polish), won-game-record-100.png (a won
# game with its record dialog, from the test program's scene). Each runs in a prefix of
# its own on an Xvfb whose display number the server picks itself.
set -euo pipefail
build="$(cd "$1" && pwd)"
out="$(mkdir -p "$2" && cd "$2" && pwd)"
game="$build/Kalvorine/kalvorine.exe"

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_wine_display 1600x1200x24

wait_for_window() {
  local window
  for _ in $(seq 60); do
    window=$(xdotool search --onlyvisible --name '^Kalvorine$' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && { sleep 2; echo "$window"; return 0; }
    sleep 1
  done
  return 1
}

# shot <file> <dpi> <language file> [xdotool key sequences...]
shot() {
  local file=$1 dpi=$2 language=$3
  shift 3
  export WINEPREFIX="$build/screenshot-prefix-$dpi-${language%.lng}"
  rm -rf "$WINEPREFIX"
  quiet wine wineboot -i
  # A first start writes the defaults; the values below then change them as a player would.
  wine "$game" >/dev/null 2>&1 </dev/null &
  wait_for_window >/dev/null || { echo "the game's window did not show ($file)" >&2; return 1; }
  quiet wineserver -k
  quiet wineserver -w
  quiet wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
  quiet wine reg add 'HKCU\Software\Veltrano\Kalvorine\Interface' /v Language /t REG_SZ /d "$language" /f
  quiet wine reg add 'HKCU\Software\Veltrano\Kalvorine\Interface' /v SplashScreen /t REG_DWORD /d 0 /f
  quiet wineserver -k
  quiet wineserver -w
  wine "$game" >/dev/null 2>&1 </dev/null &
  local window
  window=$(wait_for_window) || { echo "the game's window did not show ($file)" >&2; return 1; }
  sleep 2
  for keys in "$@"; do
    xdotool windowfocus --sync "$window" 2>/dev/null || true
    xdotool key --delay 200 $keys
    sleep 2
  done
  import -window root "$out/$file.full.png"
  convert "$out/$file.full.png" -trim +repage "$out/$file"
  rm -f "$out/$file.full.png"
  echo "$out/$file"
  quiet wineserver -k
  quiet wineserver -w
}

shot main-100.png 96 english.lng
shot main-200.png 192 english.lng
shot settings-polski-100.png 96 polski.lng "alt+g" "u"

# The won game: the scene of the shell tests, on Windows' own window system.
export WINEPREFIX="$build/screenshot-prefix-scene"
rm -rf "$WINEPREFIX"
quiet wine wineboot -i
QT_QPA_PLATFORM=windows KALV_SCENE_SECONDS=8 KALV_WINEPREFIX="$WINEPREFIX" KALV_WINE_DISPLAY="$DISPLAY" \
  "$build/wine-run" "$build/bin/tests_shell.exe" --gtest_also_run_disabled_tests \
  --gtest_filter='Scene.DISABLED_WonGameWithItsRecordDialog' >"$out/won-game-scene.log" 2>&1 &
scene=$!
# The record dialog is up once a second titled window shows beside the main window.
for _ in $(seq 60); do
  [ "$(xdotool search --onlyvisible --name '.+' 2>/dev/null | wc -l)" -ge 2 ] && break
  sleep 0.5
done
sleep 1.5
import -window root "$out/won.full.png"
convert "$out/won.full.png" -trim +repage "$out/won-game-record-100.png"
rm -f "$out/won.full.png"
echo "$out/won-game-record-100.png"
wait "$scene" || echo "the scene did not pass: see $out/won-game-scene.log" >&2
