#!/usr/bin/env bash
# Runs one X11 check: bash run_check.sh CHECK_SCRIPT BIN_DIR WORK_DIR
# The check runs on the X server named by ORVANTA_X11_DISPLAY (the test command
# starts one for all checks) or, when that is unset, on a private server of its
# own that is stopped when the check ends.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
check=$1
export X11_BIN=$2
export X11_WORK=$3/$(basename "$check" .sh)
rm -rf "$X11_WORK"
mkdir -p "$X11_WORK"

if [ -z "${ORVANTA_X11_DISPLAY:-}" ]; then
  # shellcheck source=../../tools/x11-server.sh
  source "$root/tools/x11-server.sh"
  x11_server_start
  trap x11_server_stop EXIT
fi
export DISPLAY=$ORVANTA_X11_DISPLAY
export QT_QPA_PLATFORM=xcb
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
unset WAYLAND_DISPLAY
# The checks' Python helpers run on the system's own interpreter where there
# is one: a version manager's stand-in for python3 costs almost half a second
# of processor time a start, too slow for a poll or for a cursor sampler that
# must be watching before the program under test changes the cursor.
if [ -x /usr/bin/python3 ]; then
  export X11_PYTHON=/usr/bin/python3
else
  export X11_PYTHON=python3
fi

# shellcheck source=x11_check.sh
source "$here/x11_check.sh"
# shellcheck disable=SC1090
source "$check"
echo "x11 check passed: $(basename "$check" .sh)"
