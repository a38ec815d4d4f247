#!/usr/bin/env bash
# Builds and runs the benchmarks on the headless platform: the time from
# process start to the game window (median of several runs) and the time to
# handle one guess.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
runs=${RUNS:-7}
times=()
for _ in $(seq "$runs"); do
  times+=("$("$root/build/bin/startup_bench" 2>/dev/null | tail -1)")
done
printf '%s\n' "${times[@]}" | sort -n | awk -v n="$runs" '{a[NR]=$1} END {printf "start-up to game window, median of %d runs: %s ms\n", n, a[int((n+1)/2)]}'
"$root/build/bin/guess_bench" 2>/dev/null
