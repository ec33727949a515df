#!/usr/bin/env bash
# The planet data tool writing onto a full disk (a file size limit, its signal
# ignored so that the write fails instead of ending the tool): the tool fails,
# the old planet data file stays as it was and nothing is left beside it.
# Usage: failed_write_check.sh TOOL DATA_FOLDER
set -euo pipefail

tool=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'old planet data' >"$work/Planets.ssd"

if (trap '' XFSZ; ulimit -f 64; exec "$tool" "$data" "$work/Planets.ssd") >"$work.log" 2>&1; then
  echo "the tool wrote beyond the file size limit"
  exit 1
fi
rm -f "$work.log"
if [ "$(cat "$work/Planets.ssd")" != "old planet data" ]; then
  echo "the old planet data file changed"
  exit 1
fi
left=$(ls -A "$work" | grep -vx 'Planets.ssd' || true)
if [ -n "$left" ]; then
  echo "left beside the planet data file: $left"
  exit 1
fi
