#!/usr/bin/env bash
# Builds the test preset (sanitizers on, warnings as errors) and runs every test
# in parallel, the X11 checks one at a time on a private X server with a window
# manager, stopped again when they end.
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
# The leak checker's scan of dynamically loaded modules' thread-local blocks
# can crash at a test program's end once drawing threads live while Qt loads
# a plug-in (a fault of the sanitizer, not of the program): those blocks are
# not tracked.
export ASAN_OPTIONS="intercept_tls_get_addr=0"

# One run of every test. The X11 checks take turns on the private X server
# (they share one resource lock) and start first, beside the other tests:
# they wait on the screen much of their time, so one job more than there are
# processors keeps the processors busy. The other tests draw offscreen and
# are kept off the X server.
source tools/x11-server.sh
trap x11_server_stop EXIT
x11_server_start
unset DISPLAY
ctest --preset test -j "$(($(nproc) + 1))"
