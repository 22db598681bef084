#!/usr/bin/env bash
# Builds everything and runs every test: the host unit tests, the fuzz
# targets for a few seconds each, then the Windows tests under Wine on an
# Xvfb display with a persistent wineserver.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh host windows windows-i686 wintest

ctest --preset host -j"$(nproc)" --output-on-failure
# The readers of outside input, fuzzed for eight seconds each: ten targets
# stay within about 90 seconds.
./scripts/fuzz.sh 8
unset DISPLAY
exec ./scripts/ctest-wine.sh build/wintest "$@"
