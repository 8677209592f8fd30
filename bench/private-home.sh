# Sourced by the benchmark scripts. kalv_private_home <folder>: a home, caches and a runtime
# folder of the benchmark's own in that folder, exported, and a font cache of its own built
# there before any run, as a player's is, so that neither the desktop nor other work on the
# machine shares them.
kalv_private_home() {
  local work=$1
  mkdir -p "$work/home" "$work/cache/fontconfig" "$work/runtime"
  chmod 700 "$work/runtime"
  cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts</dir>
  <dir>/usr/local/share/fonts</dir>
  <include ignore_missing="yes">/etc/fonts/conf.d</include>
  <cachedir>$work/cache/fontconfig</cachedir>
</fontconfig>
EOF
  export HOME=$work/home XDG_CACHE_HOME=$work/cache XDG_RUNTIME_DIR=$work/runtime
  export FONTCONFIG_FILE=$work/fonts.conf
  fc-cache >/dev/null 2>&1 || true
}

# kalv_private_x11_session <folder>: the private home above, plus a settings folder of its own
# in that folder, a fixed locale and the X11 platform at the screen's own scale, so that each
# run starts from the same place whatever the caller's desktop sets.
kalv_private_x11_session() {
  kalv_private_home "$1"
  mkdir -p "$1/config"
  export XDG_CONFIG_HOME=$1/config LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
  unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_ENABLE_HIGHDPI_SCALING
}
