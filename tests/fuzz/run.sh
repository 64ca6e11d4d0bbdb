#!/usr/bin/env bash
# Runs every fuzz target of a fuzzing build (-DPF_FUZZ=ON) at the same time, each for a
# bounded time, from its seeds and kept crash cases. Prints the executions of each; a
# crash, timeout or memory blow-up fails the run, and the input that caused it is
# left in <build>/fuzz-out/<name>/artifacts/ (copy it to tests/fuzz/regressions/<name>/
# once fixed, so every build replays it).
# Leaks are not looked for here: the game's process-wide caches and log grow during a run,
# which would make libFuzzer scan the heap after nearly every input; the sanitizer test
# build replays the seeds and kept cases with leak detection instead.
#   tests/fuzz/run.sh <build dir> [seconds per target, default 60]
set -euo pipefail

build=$1
seconds=${2:-60}
out=$build/fuzz-out
rm -rf "$out"

# The targets write the file under test for every input; in memory that costs nothing.
if [[ -d /dev/shm && -w /dev/shm ]]; then
  TMPDIR=$(mktemp -d /dev/shm/brannoch-fuzz.XXXXXX)
  export TMPDIR
  trap 'rm -rf "$TMPDIR"' EXIT
fi

names=()
pids=()
while read -r name binary seeds regressions; do
  mkdir -p "$out/$name/corpus" "$out/$name/artifacts"
  inputs=("$out/$name/corpus" "$seeds")
  if [[ -d $regressions ]]; then inputs+=("$regressions"); fi
  "$binary" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -detect_leaks=0 -print_final_stats=1 \
    -artifact_prefix="$out/$name/artifacts/" "${inputs[@]}" >"$out/$name/log" 2>&1 &
  names+=("$name")
  pids+=("$!")
done <"$build/fuzz-targets.txt"

status=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  log=$out/$name/log
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $name: ${runs:-?} executions, nothing found"
  else
    echo "fuzz $name: FAILED; its input is in $out/$name/artifacts/"
    tail -n 60 "$log"
    status=1
  fi
done
exit $status
