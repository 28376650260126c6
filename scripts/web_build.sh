#!/usr/bin/env bash
# `make web`: the game built to WebAssembly into OUT (index.html, tapepaint.js,
# tapepaint.wasm, tapepaint.data). Works offline once `scripts/deps.sh web` ran.
set -euo pipefail
cd "$(dirname "$0")/.."
OUT=${1:-build-web}
JOBS=${JOBS:-$(nproc)}
# Debian's node does not look in Debian's module folder by itself (acorn).
export NODE_PATH=/usr/share/nodejs
started=$SECONDS
libs=$(JOBS=$JOBS bash scripts/web_libs.sh | tail -1)
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
emcmake cmake -S cmake/web -B "$OUT/obj" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTP_WEB_LIBS="$libs" -DTP_WEB_OUT="$OUT" >/dev/null
cmake --build "$OUT/obj" -j "$JOBS"
echo "web: $OUT/index.html ready in $((SECONDS - started)) s"
