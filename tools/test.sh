#!/usr/bin/env bash
# Builds the test preset (sanitizers on, warnings as errors) and runs every test.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
if [ "${CI:-}" = "true" ]; then
  export CLICOLOR=0 CMAKE_COLOR_DIAGNOSTICS=OFF NINJA_STATUS="[%f/%t] "
fi
tools/setup-debian.sh
cmake --preset test >/dev/null
cmake --build --preset test
ctest --preset test -j "$(nproc)"
