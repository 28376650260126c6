#!/usr/bin/env bash
# Kills the game during a play many times over and checks that every
# restart finds the saves whole: the first level (default 1000 kills), or the
# whole game as the autoplay plays it, with its purchases and upgrades
# (default 200 kills). Builds the test first.
#   scripts/kill_soak.sh [TRIALS] [BUILD_DIR] [level|game]
set -euo pipefail
what=${3:-level}
case "$what" in
  level) filter='KillDuringPlay.*'; default=1000 ;;
  game) filter='KillDuringAutoplay.*'; default=200 ;;
  *) echo "kill_soak: the third argument is level or game, not '$what'" >&2; exit 2 ;;
esac
trials=${1:-$default}
build=${2:-build}
cd "$(dirname "$0")/.."
cmake --build "$build" --target test_game_saves >/dev/null
start=$(date +%s.%N)
TAPEPAINT_KILL_TRIALS=$trials "$build/tests/test_game_saves" --gtest_filter="$filter" | grep -E 'kills during|FAILED|Failure|trial'
end=$(date +%s.%N)
printf 'kill soak (%s): %s trials in %.1f s\n' "$what" "$trials" "$(echo "$end - $start" | bc)"
