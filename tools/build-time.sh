#!/usr/bin/env bash
# Measures what building costs on a small machine: in a clean clone of this
# checkout's last commit, with an empty compiler cache, on two cores
# (taskset) with two jobs, it times the test command (configure, build, every
# test including the X11 checks) and the release build of the run command,
# and prints wall and CPU minutes against the targets. The Debian packages are
# installed first, outside the times. Run it on an otherwise idle machine.
#
# ORVANTA_BUILD_TIME_CPUS picks other cores (default 0,1).
# ORVANTA_BUILD_TIME_LOGS names a folder that keeps, when the script ends,
# each command's output and the builds' Ninja logs (one line a step, with
# its start and end), to see where the time went.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cpus=${ORVANTA_BUILD_TIME_CPUS:-0,1}
test_target_minutes=20
release_target_minutes=5

"$root/tools/setup-debian.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/orvanta-build-time.XXXXXX")
logs=${ORVANTA_BUILD_TIME_LOGS:-}

# keep_logs: copies the outputs and the Ninja logs to the logs folder, if one
# is named.
keep_logs() {
  [ -z "$logs" ] && return
  mkdir -p "$logs"
  cp "$work"/*.log "$logs"/ 2>/dev/null || true
  for preset in test release; do
    if [ -f "$work/src/build/$preset/.ninja_log" ]; then
      cp "$work/src/build/$preset/.ninja_log" "$logs/ninja-$preset.log"
    fi
  done
}
trap 'keep_logs; rm -rf "$work"' EXIT
git clone --quiet "$root" "$work/src"
cd "$work/src"
export CCACHE_DIR="$work/ccache"
export CMAKE_BUILD_PARALLEL_LEVEL=2

failed=0
report=()

# measure NAME TARGET_MINUTES COMMAND...: runs the command on the chosen
# cores, its output in the work folder, and notes its wall and CPU minutes.
measure() {
  local name=$1 target=$2
  shift 2
  local log="$work/$name.log" times status=0
  echo "Timing $name ..."
  TIMEFORMAT='%R %U %S'
  { time taskset -c "$cpus" "$@" >"$log" 2>&1 || status=$?; } 2>"$work/time"
  times=$(tail -n 1 "$work/time")
  if [ "$status" -ne 0 ]; then
    echo "$name failed (exit $status); the end of its output:"
    tail -n 30 "$log"
    failed=1
  fi
  report+=("$(awk -v name="$name" -v target="$target" -v status="$status" '{
      wall = $1 / 60; cpu = ($2 + $3) / 60
      verdict = (status != 0) ? "FAILED" : (wall <= target ? "met" : "MISSED")
      printf "%-14s %6.1f min wall, %6.1f CPU-min (target: %d min wall): %s", name, wall, cpu, target, verdict
    }' <<<"$times")")
  if [ "$status" -eq 0 ] && ! awk -v target="$target" '{ exit !($1 / 60 <= target) }' <<<"$times"; then
    failed=1
  fi
}

measure test-command "$test_target_minutes" tools/test.sh
measure release-build "$release_target_minutes" bash -c 'cmake --preset release >/dev/null && cmake --build --preset release'

echo
echo "On cores $cpus with two jobs, from a clean clone, compiler cache empty:"
printf '%s\n' "${report[@]}"
exit "$failed"
