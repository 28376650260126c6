#!/usr/bin/env bash
# Peak memory of the demo played with screenshots (the window backend drawing
# 1080 x 1920 pictures under Xvfb), in one run: prints peak_mb and the target.
#   scripts/screenshot_memory.sh [path/to/tapepaint]
set -euo pipefail
bin="${1:-build/tapepaint}"
[ -x "$bin" ] || { echo "screenshot_memory: no binary at $bin (run make game first)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "screenshot_memory: xvfb-run is missing (scripts/deps.sh installs it)" >&2; exit 2; }
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
# Python waits for the game alone, so the peak is the game's, not Xvfb's.
xvfb-run -a -s "-screen 0 1080x1920x24" python3 - "$bin" "$shots" <<'PY'
import resource, subprocess, sys
rc = subprocess.run([sys.argv[1], "--headless", "--demo", "--screenshot", sys.argv[2]],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
peak_mb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
print(f"demo --screenshot: peak_mb={peak_mb:.1f} (target <= 130), exit {rc}")
sys.exit(rc)
PY
