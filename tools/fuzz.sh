#!/usr/bin/env bash
# Fuzzes every reader of outside bytes: builds the libFuzzer harnesses of
# fuzz/ with clang in build/fuzz (installing clang and its fuzzer runtime when
# missing), then runs each for SECONDS (default 60) from its seed corpus,
# with no input allowed above 2 GB. Prints executions and findings per
# harness; inputs that crash, leak, hit undefined behaviour, run out of
# memory or time out are kept in build/fuzz/findings/NAME/ until the next
# run of that harness.
# Usage: [ORVANTA_FUZZ_PARALLEL=N] tools/fuzz.sh [SECONDS] [HARNESS...]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
shift || true
build=$root/build/fuzz
cd "$root"

fuzzer_runtime() {
  compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null
}
if ! command -v clang++ >/dev/null 2>&1 || ! fuzzer_runtime; then
  if [ "$(id -u)" -eq 0 ]; then as_root=(); elif command -v sudo >/dev/null 2>&1; then as_root=(sudo); else
    echo "clang and libclang-rt-dev are missing; install them as root" >&2
    exit 1
  fi
  "${as_root[@]}" apt-get update
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends clang libclang-rt-dev
fi
tools/setup-debian.sh

jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DORVANTA_FUZZ=ON -DORVANTA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target orvanta_fuzzers -- -j "$jobs"

if [ $# -gt 0 ]; then
  harnesses=("$@")
else
  harnesses=()
  for source in fuzz/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    [ -x "$build/bin/fuzz_$name" ] && harnesses+=("$name")
  done
fi

export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"

# fuzz_one NAME: fuzzes one harness in its scratch folder and leaves its
# line of the table, and what it found, in that folder's report file.
fuzz_one() {
  local name=$1
  local work=$build/runs/$name findings=$build/findings/$name
  rm -rf "$work" "$findings"
  mkdir -p "$work/corpus" "$findings"
  local seeds=(fuzz/corpus/"$name")
  [ -d fuzz/fixtures/"$name" ] && seeds+=(fuzz/fixtures/"$name")
  local log=$work/fuzz.log report=$work/report
  # The harness runs in the scratch corpus; new inputs go there, never into
  # the repository's seeds.
  "$build/bin/fuzz_$name" "$work/corpus" "${seeds[@]}" -max_total_time="$seconds" -rss_limit_mb=2048 \
    -timeout=25 -print_final_stats=1 -artifact_prefix="$findings/" >"$log" 2>&1 || true
  local executions found
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  found=$(find "$findings" -type f | wc -l)
  printf '%-22s %12s  %s\n' "$name" "${executions:-?}" "$found" >"$report"
  if [ "$found" -gt 0 ] || ! grep -q '^stat::number_of_executed_units' "$log"; then
    grep -m3 -E 'ERROR|SUMMARY|runtime error' "$log" | sed 's/^/    /' >>"$report" || true
    echo "    log: $log" >>"$report"
    return 1
  fi
}

# ORVANTA_FUZZ_PARALLEL harnesses run at once (default 1), each on a core.
parallel=${ORVANTA_FUZZ_PARALLEL:-1}
status=0
running=0
for name in "${harnesses[@]}"; do
  if [ "$running" -ge "$parallel" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  fuzz_one "$name" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done

printf '%-22s %12s  %s\n' harness executions findings
for name in "${harnesses[@]}"; do
  cat "$build/runs/$name/report"
done
exit $status
