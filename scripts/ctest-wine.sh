#!/usr/bin/env bash
# Runs CTest for a Windows test build under Wine: own prefix (WINEPREFIX, or
# build/wineprefix) with the product files installed, an Xvfb display when
# DISPLAY is unset, a persistent wineserver and a desktop held open for the
# whole run, and a small drive Q: for the full-drive cases.
#   ctest-wine.sh <build-dir> [ctest arguments]
# The product files installed and driven are the test build's
# (QUELLON_PRODUCT_DIR of its cache), or those of the folder the variable
# QUELLON_PRODUCT_DIR names (such as build/windows-i686/bin).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=$1; shift
. scripts/wine-env.sh
if [ -z "${QUELLON_PRODUCT_DIR:-}" ]; then
  QUELLON_PRODUCT_DIR=$(sed -n 's/^QUELLON_PRODUCT_DIR:[A-Z]*=//p' "$dir/CMakeCache.txt")
fi
export QUELLON_PRODUCT_DIR=$(cd "$QUELLON_PRODUCT_DIR" && pwd)
# The installation driver makes the prefix here, and the shutdown test's own.
cmake --build "$dir" --target quellon_install quellon_desktop >/dev/null
quellon_display
trap quellon_wine_stop EXIT
quellon_wine_prefix "$dir/tools/quellon_install.exe" "$QUELLON_PRODUCT_DIR"
quellon_wine_start
quellon_wine_hold_desktop "$dir/tools/quellon_desktop.exe"
quellon_small_drive
ctest --test-dir "$dir" --output-on-failure "$@"
