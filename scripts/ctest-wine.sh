#!/usr/bin/env bash
# Runs CTest for a Windows test build under Wine: own prefix (WINEPREFIX, or
# build/wineprefix), an Xvfb display when DISPLAY is unset, a persistent
# wineserver.   ctest-wine.sh <build-dir> [ctest arguments]
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1; shift
. scripts/wine-env.sh
# The records tool makes the prefix here, and the shutdown test's own prefix.
cmake --build "$dir" --target quellon_records >/dev/null
quellon_display
trap quellon_wine_stop EXIT
quellon_wine_prefix "$dir/tools/quellon_records.exe"
quellon_wine_start
ctest --test-dir "$dir" --output-on-failure "$@"
