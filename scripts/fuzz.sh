#!/usr/bin/env bash
# Runs each libFuzzer target for a bounded time from the committed corpus
# (fuzz/corpus/<target>) and prints its executions. New inputs go to a
# scratch folder, so the committed corpus stays small; a crash leaves its
# input in the build folder and fails the run.
#   scripts/fuzz.sh [BUILD_DIR] [SECONDS_PER_TARGET]
set -uo pipefail
build=${1:-build-fuzz}
seconds=${2:-60}
cd "$(dirname "$0")/.."
status=0
for target in input_script scene_file template_file map_file level_file stored_inventory reference_picture settings_file; do
  bin="$build/fuzz/fuzz_$target"
  scratch="$build/fuzz/work_$target"
  mkdir -p "$scratch"
  log="$build/fuzz/$target.log"
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz/crash_${target}_" "$scratch" "fuzz/corpus/$target" >"$log" 2>&1
  code=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  if [ $code -eq 0 ]; then
    echo "fuzz $target: ${runs:-?} executions in ${seconds} s, no failure"
  else
    echo "fuzz $target: FAILED after ${runs:-?} executions (see $log)"
    status=1
  fi
done
exit $status
