#!/usr/bin/env bash
# Compares the field as the Windows build draws it under Wine with the Linux build's, pixel by
# pixel, at 100 % and 200 %: compare-field.sh <Linux build dir> <Windows build dir> <output dir>
# The same part-played board (the shell tests' scene Scene.DISABLED_FieldPicture) is drawn by
# the Linux build on X at QT_SCALE_FACTOR 1 and 2, and by the Windows build on Windows' own
# window system with Wine's LogPixels 96 and 192. Exit status 0 when each pair is identical.
set -euo pipefail
linux="$(cd "$1" && pwd)"
windows="$(cd "$2" && pwd)"
out="$(mkdir -p "$3" && cd "$3" && pwd)"
scene=(--gtest_also_run_disabled_tests --gtest_filter=Scene.DISABLED_FieldPicture)

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
start_wine_display 1600x1200x24

failures=0
for pair in 1:96 2:192; do
  scale=${pair%%:*} dpi=${pair##*:}
  (cd "$linux/bin" && QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale KALV_SCENE_PICTURE="$out/field-linux-$scale.png" \
     ./tests_shell "${scene[@]}" >"$out/field-linux-$scale.log" 2>&1)

  export WINEPREFIX="$windows/field-prefix-$dpi"
  rm -rf "$WINEPREFIX"
  quiet wine wineboot -i
  quiet wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
  quiet wineserver -k
  quiet wineserver -w
  picture="$out/field-windows-$dpi.png"
  QT_QPA_PLATFORM=windows KALV_WINEPREFIX="$WINEPREFIX" KALV_WINE_DISPLAY="$DISPLAY" \
    KALV_SCENE_PICTURE="Z:${picture//\//\\}" \
    "$windows/wine-run" "$windows/bin/tests_shell.exe" "${scene[@]}" >"$out/field-windows-$dpi.log" 2>&1 || true
  quiet wineserver -k

  sizes="$(identify -format '%wx%h' "$out/field-linux-$scale.png") $(identify -format '%wx%h' "$picture")"
  differing=$(compare -metric AE "$out/field-linux-$scale.png" "$picture" "$out/field-difference-$dpi.png" 2>&1 || true)
  if [ "$differing" = 0 ]; then
    echo "  ok    $((dpi * 100 / 96)) %: the field is the same to the pixel (${sizes% *})"
  else
    echo "  FAIL  $((dpi * 100 / 96)) %: sizes $sizes, $differing pixels differ ($out/field-difference-$dpi.png)"
    failures=$((failures + 1))
  fi
done
exit $((failures > 0))
