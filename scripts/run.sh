#!/usr/bin/env bash
# Opens the game in a window, or plays the demo headless where there is no display.
set -euo pipefail
BUILD="${1:-build}"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$BUILD/tapepaint"
fi
echo "run: no display; playing the demo headless"
exec "$BUILD/tapepaint" --headless --demo
