#!/usr/bin/env bash
# Frames of the game in a 1080 x 1920 window drawn by Mesa's software GL on
# three cores: the map and the first level, each in a process of its own so
# each peak memory is its play's. Prints, per build and play, the median
# frame's rate, the busy time's median and p99, the slowest frame after the
# first second, the triangles drawn and the peak memory; with two builds the
# plays alternate, so both are measured side by side in one run.
#   scripts/window_frames.sh [BUILD_DIR ...]      (default: build)
#   CORES=2-4 picks the three cores (taskset -c), default 2-4.
#   ROUNDS=N plays every build N times over, alternating (default 1), so a
#   passing load shows as a spread rather than as one build's figure.
# Targets: >= 58 fps, no frame over 33 ms after the first second, the map
# <= 40,000 triangles, <= 160 MB.
set -euo pipefail
cores="${CORES:-2-4}"
rounds="${ROUNDS:-1}"
builds=("$@")
[ ${#builds[@]} -gt 0 ] || builds=(build)
command -v xvfb-run >/dev/null || { echo "window_frames: xvfb-run is missing (scripts/deps.sh installs it)" >&2; exit 2; }
for b in "${builds[@]}"; do
    [ -x "$b/bench/bench_window_frame_bench" ] ||
        { echo "window_frames: no $b/bench/bench_window_frame_bench (make bench BUILD=$b)" >&2; exit 2; }
done
for round in $(seq 1 "$rounds"); do
    for play in Map Level; do
        for b in "${builds[@]}"; do
            line=$(LP_NUM_THREADS=3 taskset -c "$cores" xvfb-run -a -s "-screen 0 1080x1920x24" \
                "$b/bench/bench_window_frame_bench" --benchmark_filter="BM_Window$play/" 2>&1 | grep '^window ' || true)
            echo "$b: ${line:-window $play: no figures (the bench failed; run it by hand to see why)}"
        done
    done
done
