#!/usr/bin/env bash
# Builds Qt for Windows (qtbase and qtsvg) from Debian's sources with MinGW-w64, once, into a cache
# outside the clone. Prints the tree's path (the CMAKE_PREFIX_PATH of a Windows build) on the last
# line of stdout. A finished tree is reused: its folder is named after the Qt version and a hash of
# everything that shapes it (sources, configure lines, headers, compiler), so a change of any of
# them builds a new tree beside the old one.
#
#   KALV_CACHE   cache folder (default ~/.cache/kalvorine)
#   JOBS         parallel compile jobs (default: every processor)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
toolchain="$(cd "$here/../../cmake/windows" && pwd)/mingw-w64-x86_64.cmake"
cache="${KALV_CACHE:-$HOME/.cache/kalvorine}"
jobs="${JOBS:-$(nproc)}"

qt_version=6.8.2
archive=http://deb.debian.org/debian
declare -A sources=(
  [qt6-base_6.8.2+dfsg.orig.tar.xz]=e0dddfea4dabb8ae4ad9224d674bef21cd101a6a5126fe988e3af69b251260b8
  [qt6-svg_6.8.2.orig.tar.xz]=aa2579f21ca66d19cbcf31d87e9067e07932635d36869c8239d4decd0a9dc1fa
)
declare -A pool=(
  [qt6-base_6.8.2+dfsg.orig.tar.xz]=pool/main/q/qt6-base
  [qt6-svg_6.8.2.orig.tar.xz]=pool/main/q/qt6-svg
)
# The UI Automation headers of MinGW-w64 12: bookworm's (10) lack the provider interfaces that
# Qt's Windows accessibility code implements, so they go first on the include path of Qt's build.
uia_package=mingw-w64-common
uia_version=12.0.0-5
uia_headers=(uiautomation.h uiautomationcore.h uiautomationclient.h uiautomationcoreapi.h)

log() { printf '[qt] %s\n' "$*" >&2; }

# Host tools (moc, rcc, uic, ...) only: they run at build time, so -O0 is plenty.
host_args=(
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE=-O0 -DCMAKE_CXX_FLAGS_RELEASE=-O0
  -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_UNITY_BUILD=ON
  -DFEATURE_gui=OFF -DFEATURE_widgets=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF
  -DFEATURE_testlib=OFF -DFEATURE_dbus=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_opengl=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF
  -DFEATURE_glib=OFF -DFEATURE_openssl=OFF -DINPUT_openssl=no -DFEATURE_androiddeployqt=OFF
  -DFEATURE_qmake=OFF
)
# The Windows libraries: only what the game and its tests use (Core, Gui, Widgets, Svg, Test).
windows_args=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_UNITY_BUILD=ON
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF
  -DINPUT_opengl=no -DFEATURE_vulkan=OFF -DFEATURE_zstd=OFF -DFEATURE_openssl=OFF
  -DINPUT_openssl=no -DFEATURE_icu=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_stack_clash_protection=OFF -DFEATURE_stack_protector=OFF
  -DFEATURE_accessibility=ON -DFEATURE_textmarkdownreader=ON -DFEATURE_direct2d=ON
  -DFEATURE_qmake=OFF
  # Debian's sources leave out the Wintab headers; mouse and touch come through pointer messages.
  -DFEATURE_tabletevent=OFF
)
svg_args=(-DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_UNITY_BUILD=ON)

key=$( {
  printf '%s\n' "$qt_version" "${sources[@]}" "$uia_version" "${host_args[@]}" "${windows_args[@]}" "${svg_args[@]}"
  cat "$toolchain"
  x86_64-w64-mingw32-g++-posix --version 2>/dev/null | head -1
} | sha256sum | cut -c1-12)
tree="$cache/qt-$qt_version-windows-$key"
host="$cache/qt-$qt_version-host-$key"

if [ -f "$tree/.complete" ]; then
  log "Qt $qt_version for Windows is cached: $tree"
  echo "$tree"
  exit 0
fi

work="$cache/work-$key"
rm -rf "$work" "$tree" "$host"
mkdir -p "$cache/sources" "$work"

fetch() {
  local file=$1 sum=${sources[$1]} dest="$cache/sources/$1"
  if ! { [ -f "$dest" ] && echo "$sum  $dest" | sha256sum -c --quiet - 2>/dev/null; }; then
    log "Downloading $file"
    curl -sSfL --retry 3 -o "$dest.part" "$archive/${pool[$1]}/$file"
    echo "$sum  $dest.part" | sha256sum -c --quiet - || { log "sha256 mismatch for $file"; exit 1; }
    mv "$dest.part" "$dest"
  fi
}

# Fetches the newer headers with apt from a private, temporary trixie entry: the machine's own
# apt sources and lists stay untouched.
fetch_uia_headers() {
  local apt="$work/apt"
  mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$apt/etc"
  echo "deb $archive trixie main" >"$apt/etc/sources.list"
  local opts=(-o Dir::Etc::SourceList="$apt/etc/sources.list" -o Dir::Etc::SourceParts=/dev/null
              -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt" -o APT::Architecture=amd64
              -o Debug::NoLocking=1 -o APT::Sandbox::User=root)
  log "Fetching the UI Automation headers of $uia_package $uia_version (trixie)"
  apt-get "${opts[@]}" -qq update
  (cd "$apt" && apt-get "${opts[@]}" -qq download "$uia_package=$uia_version")
  dpkg-deb -x "$apt/${uia_package}_${uia_version}_all.deb" "$apt/root"
  mkdir -p "$work/uia"
  for h in "${uia_headers[@]}"; do cp "$apt/root/usr/share/mingw-w64/include/$h" "$work/uia/"; done
}

for f in "${!sources[@]}"; do fetch "$f"; done
fetch_uia_headers

log "Unpacking the sources"
tar -xf "$cache/sources/qt6-base_6.8.2+dfsg.orig.tar.xz" -C "$work"
tar -xf "$cache/sources/qt6-svg_6.8.2.orig.tar.xz" -C "$work"
base_src=$(find "$work" -maxdepth 1 -type d -name 'qtbase*' | head -1)
svg_src=$(find "$work" -maxdepth 1 -type d -name 'qtsvg*' | head -1)

stage() { log "$1"; local t0=$SECONDS; shift; "$@"; log "  done in $((SECONDS - t0)) s"; }
quiet() { local out="$work/last.log"; "$@" >"$out" 2>&1 || { tail -60 "$out" >&2; log "failed: see $out"; exit 1; }; }

build_host() {
  quiet cmake -G Ninja -S "$base_src" -B "$work/host-build" -DCMAKE_INSTALL_PREFIX="$host" "${host_args[@]}"
  quiet cmake --build "$work/host-build" -j "$jobs"
  quiet cmake --install "$work/host-build"
}
build_windows() {
  quiet cmake -G Ninja -S "$base_src" -B "$work/win-build" -DCMAKE_INSTALL_PREFIX="$tree" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH="$host" \
    -DCMAKE_C_FLAGS="-I$work/uia" -DCMAKE_CXX_FLAGS="-I$work/uia" "${windows_args[@]}"
  quiet cmake --build "$work/win-build" -j "$jobs"
  quiet cmake --install "$work/win-build"
}
build_svg() {
  quiet "$tree/bin/qt-cmake" -G Ninja -S "$svg_src" -B "$work/svg-build" "${svg_args[@]}"
  quiet cmake --build "$work/svg-build" -j "$jobs"
  quiet cmake --install "$work/svg-build"
}

stage "Host Qt $qt_version tools (QtCore, -O0)" build_host
stage "Qt $qt_version for Windows: qtbase" build_windows
stage "Qt $qt_version for Windows: qtsvg" build_svg

# Keep the host tools: the Windows tree's CMake files point at them for moc, rcc and uic.
rm -rf "$work"
touch "$tree/.complete"
log "Qt $qt_version for Windows is ready: $tree"
echo "$tree"
