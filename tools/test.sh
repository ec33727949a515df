#!/usr/bin/env bash
# Builds the test preset (sanitizers on, warnings as errors) and runs every test:
# first all but the X11 checks, in parallel, then the X11 checks one at a time
# on a private X server with a window manager, stopped again when they end.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
if [ "${CI:-}" = "true" ]; then
  export CLICOLOR=0 CMAKE_COLOR_DIAGNOSTICS=OFF NINJA_STATUS="[%f/%t] "
fi
tools/setup-debian.sh
cmake --preset test >/dev/null
cmake --build --preset test

# The system libraries' own leaks are suppressed for every program the tests
# start; the program's own leaks stay reported.
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
ctest --preset test -LE x11 -j "$(nproc)"

source tools/x11-server.sh
trap x11_server_stop EXIT
x11_server_start
ctest --preset test -L x11
