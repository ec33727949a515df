#!/usr/bin/env bash
# Builds the planetarium (release preset) and starts it with the given arguments.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
tools/setup-debian.sh
cmake --preset release >/dev/null
cmake --build --preset release
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-xcb}"
exec build/release/bin/orvanta "$@"
