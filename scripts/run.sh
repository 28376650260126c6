#!/usr/bin/env bash
# Opens the game in a window, or, where there is no display, lets the
# autoplay play the first levels headless (walking the map, playing each
# level, buying in the store) and prints what happened.
set -euo pipefail
BUILD="${1:-build}"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$BUILD/tapepaint"
fi
echo "run: no display; the autoplay plays the first three levels headless"
exec "$BUILD/tapepaint" --headless --autoplay --levels 3
