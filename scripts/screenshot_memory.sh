#!/usr/bin/env bash
# Peak memory of the demo played with screenshots (the window backend drawing
# 1080 x 1920 pictures under Xvfb), in one run: prints peak_mb and the target.
#   scripts/screenshot_memory.sh [BUILD_DIR_OR_BINARY ...]   (default: build)
# Each argument is a build folder (its tapepaint is run) or the game binary
# itself. With several, the runs alternate ROUNDS times (default 1), so the
# builds are measured side by side in one run.
set -euo pipefail
rounds="${ROUNDS:-1}"
args=("$@")
[ ${#args[@]} -gt 0 ] || args=(build)
bins=()
for a in "${args[@]}"; do
    if [ -d "$a" ]; then
        if [ -x "$a/tapepaint" ]; then bins+=("$a/tapepaint")
        elif [ -x "$a/app/tapepaint" ]; then bins+=("$a/app/tapepaint")
        else echo "screenshot_memory: no tapepaint in $a (run make game BUILD=$a first)" >&2; exit 2
        fi
    elif [ -x "$a" ]; then bins+=("$a")
    else echo "screenshot_memory: no binary at $a (run make game first)" >&2; exit 2
    fi
done
command -v xvfb-run >/dev/null || { echo "screenshot_memory: xvfb-run is missing (scripts/deps.sh installs it)" >&2; exit 2; }
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
status=0
for ((round = 1; round <= rounds; ++round)); do
    for bin in "${bins[@]}"; do
        rm -rf "${shots:?}"/*
        # Python waits for the game alone, so the peak is the game's, not Xvfb's.
        xvfb-run -a -s "-screen 0 1080x1920x24" python3 - "$bin" "$shots" <<'PY' || status=$?
import resource, subprocess, sys
rc = subprocess.run([sys.argv[1], "--headless", "--demo", "--screenshot", sys.argv[2]],
                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
peak_mb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
print(f"{sys.argv[1]}: demo --screenshot: peak_mb={peak_mb:.1f} (target <= 130), exit {rc}")
sys.exit(rc)
PY
    done
done
exit "$status"
