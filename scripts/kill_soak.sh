#!/usr/bin/env bash
# Kills the game during a play many times over (default 1000) and checks
# that every restart finds the saves whole. Builds the test first.
#   scripts/kill_soak.sh [TRIALS] [BUILD_DIR]
set -euo pipefail
trials=${1:-1000}
build=${2:-build}
cd "$(dirname "$0")/.."
cmake --build "$build" --target test_game_saves >/dev/null
start=$(date +%s.%N)
TAPEPAINT_KILL_TRIALS=$trials "$build/tests/test_game_saves" --gtest_filter='KillDuringPlay.*' | grep -E 'kills during|FAILED|Failure|trial'
end=$(date +%s.%N)
printf 'kill soak: %s trials in %.1f s\n' "$trials" "$(echo "$end - $start" | bc)"
