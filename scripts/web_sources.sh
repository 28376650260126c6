#!/usr/bin/env bash
# Fetches the Debian source packages of the libraries the web build compiles
# to WebAssembly (SDL2, Bullet, SQLite, zlib), at exactly the versions the
# desktop build links, into the web cache. Nothing else is downloaded: the
# web build itself works offline from this cache.
# Called by `scripts/deps.sh web`; safe to run again (quiet when all is there).
set -euo pipefail

CACHE="${TP_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tapepaint-web}"
SRC="$CACHE/src"
mkdir -p "$SRC"

# The desktop's -dev packages name the source package and version to fetch.
DEV_PACKAGES=(libsdl2-dev libbullet-dev libsqlite3-dev zlib1g-dev)

need=()
for dev in "${DEV_PACKAGES[@]}"; do
  line=$(dpkg-query -W -f='${source:Package} ${source:Version}' "$dev" 2>/dev/null) || {
    echo "web-sources: $dev is not installed; run scripts/deps.sh first" >&2
    exit 1
  }
  pkg=${line% *}
  ver=${line#* }
  [ -f "$SRC/$pkg.stamp" ] && [ "$(cat "$SRC/$pkg.stamp")" = "$ver" ] && continue
  need+=("$pkg=$ver")
done
[ ${#need[@]} -eq 0 ] && exit 0

# apt-get source needs deb-src lines; add them beside the machine's own
# deb822 entries (same mirrors and suites), once.
if ! apt-get indextargets --format '$(IDENTIFIER)' 2>/dev/null | grep -qx 'Sources'; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "web-sources: apt has no deb-src entries; as root run: scripts/deps.sh web" >&2
    exit 1
  fi
  list=/etc/apt/sources.list.d/tapepaint-web-src.sources
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$list"
  else
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"${list%.sources}.list"
  fi
  echo "web-sources: added deb-src entries; updating apt"
  apt-get update -qq >/dev/null
fi

echo "web-sources: fetching ${need[*]} into $SRC"
for wanted in "${need[@]}"; do
  pkg=${wanted%%=*}
  ver=${wanted#*=}
  work="$SRC/.fetch-$pkg"
  rm -rf "$work" && mkdir -p "$work"
  # apt warns that it fetches as root, outside its sandbox: expected here.
  (cd "$work" && apt-get source -qq "$pkg=$ver" 2>&1 >/dev/null | grep -v "unsandboxed" >&2 || true)
  dir=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -1)
  [ -n "$dir" ] || { echo "web-sources: apt-get source $pkg=$ver unpacked nothing" >&2; exit 1; }
  rm -rf "${SRC:?}/$pkg"
  mv "$dir" "$SRC/$pkg"
  rm -rf "$work"
  echo "$ver" >"$SRC/$pkg.stamp"
done
echo "web-sources: done"
