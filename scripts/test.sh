#!/usr/bin/env bash
# Builds everything and runs every test: the host unit tests, the fuzz
# targets for a few seconds each, then the Windows tests under Wine on an
# Xvfb display with a persistent wineserver, and the end-to-end tests again
# on the 32-bit product files.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh host windows windows-i686 wintest

ctest --preset host -j"$(nproc)" --output-on-failure
# The readers of outside input, fuzzed for eight seconds each: ten targets
# stay within about 90 seconds.
./scripts/fuzz.sh 8
unset DISPLAY
status=0
./scripts/ctest-wine.sh build/wintest "$@" || status=$?
# The 32-bit product files, installed by their own installer in a prefix of
# their own: the end-to-end suite drives them (the hook library's 32-bit
# hooks in 32-bit processes included), and the product files' checks read
# them (imports, exports, versions, resources, help).
QUELLON_PRODUCT_DIR=build/windows-i686/bin WINEPREFIX=$PWD/build/wineprefix-i686 \
  ./scripts/ctest-wine.sh build/wintest -R '^e2e|\.ProductFilesTest\.|\.ZubResources\.' || status=$?
exit $status
