#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window need.
# Idempotent: quiet when everything is already there.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build make pkg-config python3
  ccache mold
  libsdl2-dev libepoxy-dev libglm-dev
  libbullet-dev
  libsqlite3-dev
  nlohmann-json3-dev
  libstb-dev zlib1g-dev
  fonts-dejavu-core fonts-comfortaa
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri
)
# `deps.sh fuzz`: the fuzz targets also need clang with its libFuzzer runtime.
if [ "${1:-}" = "fuzz" ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi
# `deps.sh package`: the Debian package's build also needs dpkg-shlibdeps (and `file`).
if [ "${1:-}" = "package" ]; then
  PACKAGES+=(dpkg-dev file)
fi
# `deps.sh web`: the WebAssembly toolchain, the browser the page is tested in,
# and (below) the library sources built for the web.
if [ "${1:-}" = "web" ]; then
  PACKAGES+=(emscripten chromium dpkg-dev tcl gcc make python3 fonts-dejavu-core)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

fetch_web_sources() {
  [ "${1:-}" = "web" ] || return 0
  bash "$(dirname "$0")/web_sources.sh"
}

if [ ${#missing[@]} -eq 0 ]; then
  fetch_web_sources "${1:-}"
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "deps: missing packages: ${missing[*]}" >&2
  echo "deps: run: sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq >/dev/null || echo "deps: apt-get update failed; trying the install anyway" >&2
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "deps: done"
fetch_web_sources "${1:-}"
