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
