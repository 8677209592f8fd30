#!/usr/bin/env bash
# Checks the installer of a Windows build tree under Wine, in a prefix of its own:
#   check-installer.sh <build dir> [evidence dir]
# a silent install puts every file of the program folder, the Start-menu entry and the Apps entry
# in place; the game starts from its shortcut and writes its settings; a silent uninstall takes
# all of it away again (the player's settings stay unless /PURGE is given, so both are checked).
# Exit status 0 only when every check passed; each check prints one line.
set -euo pipefail
build="$(cd "$1" && pwd)"
evidence="${2:-}"
setup=$(ls "$build"/Kalvorine-*-windows-x64-setup.exe | head -1)
folder="$build/Kalvorine"

export WINEPREFIX="$build/installer-prefix"
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_wine_display 1280x1024x24

failures=0
check() {  # check <description> <command...>
  local what=$1
  shift
  if "$@" >/dev/null 2>&1; then echo "  ok    $what"; else echo "  FAIL  $what"; failures=$((failures + 1)); fi
}

c="$WINEPREFIX/drive_c"
install_dir="$c/Program Files/Veltrano/Kalvorine"
shortcut="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Kalvorine.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Veltrano.Kalvorine'
settings_key='HKCU\Software\Veltrano\Kalvorine'

quiet wine wineboot -i
quiet wineserver -w

all_files_installed() {
  (cd "$folder" && find . -type f) | while read -r f; do cmp -s "$folder/$f" "$install_dir/$f" || exit 1; done
}
installed_file_count() { find "$install_dir" -type f | wc -l; }
reg_has() { wine reg query "$1" /v "$2" 2>/dev/null | grep -q "$2"; }
reg_key_exists() { wine reg query "$1" >/dev/null 2>&1; }
nothing_of_the_game_left() {
  [ ! -e "$install_dir" ] && [ ! -e "$c/Program Files/Veltrano" ] && [ ! -e "$shortcut" ] && ! reg_key_exists "$uninstall_key"
}

install_once() {
  quiet wine "$setup" /S
  quiet wineserver -w
}
uninstall_once() {  # the uninstaller copies itself away and runs from there: wait for the server
  quiet wine "$install_dir/uninstall.exe" /S "$@"
  quiet wineserver -w
}

echo "Installing $(basename "$setup") silently"
install_once
check "every file of the program folder installed ($(installed_file_count) files with the uninstaller)" all_files_installed
check "uninstaller in the program folder" test -f "$install_dir/uninstall.exe"
check "Start-menu entry $shortcut" test -f "$shortcut"
check "Apps entry: DisplayName" reg_has "$uninstall_key" DisplayName
check "Apps entry: UninstallString" reg_has "$uninstall_key" UninstallString
check "Apps entry: QuietUninstallString" reg_has "$uninstall_key" QuietUninstallString

echo "Starting the game from its Start-menu entry"
wine start 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Kalvorine.lnk' >/dev/null 2>&1 </dev/null &
window=
for _ in $(seq 60); do
  window=$(xdotool search --onlyvisible --name '^Kalvorine$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 1
done
check "the game's main window is shown" test -n "$window"
if [ -n "$window" ]; then
  sleep 2
  [ -n "$evidence" ] && import -window root "$evidence/installed-game-started-from-shortcut.png"
  check "the game wrote its settings ($settings_key\\Game)" reg_key_exists "$settings_key\\Game"
  xdotool windowclose "$window" 2>/dev/null || true
fi
sleep 2
quiet wineserver -k
quiet wineserver -w

echo "Uninstalling silently (the player's settings stay)"
uninstall_once
check "program folder, Start-menu entry and Apps entry removed" nothing_of_the_game_left
check "the player's settings and best times kept" reg_key_exists "$settings_key"

echo "Installing again, then uninstalling silently with /PURGE"
install_once
uninstall_once /PURGE
check "program folder, Start-menu entry and Apps entry removed" nothing_of_the_game_left
check "settings removed too, nothing of Veltrano left in HKCU" bash -c "! wine reg query 'HKCU\\Software\\Veltrano' >/dev/null 2>&1"

if [ "$failures" -ne 0 ]; then
  echo "$failures installer check(s) failed"
  exit 1
fi
echo "Every installer check passed"
