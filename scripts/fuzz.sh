#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang's libFuzzer and the address
# and undefined-behaviour sanitizers, and runs each for the given seconds
# (default 10), or for the given number of runs with --runs N.
#   scripts/fuzz.sh [seconds]      scripts/fuzz.sh --runs 10000000
set -euo pipefail
cd "$(dirname "$0")/.."
limit="-max_total_time=${1:-10}"
if [ "${1:-}" = "--runs" ]; then limit="-runs=$2"; fi
out=build/fuzz
mkdir -p "$out"
CXX=${FUZZ_CXX:-clang++-14}
flags=(-std=c++17 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -Isrc -Ihooklib)
# The portable sources the targets reach.
core=(src/core/command_line.cpp src/core/command_grammar.cpp src/core/datetime.cpp
      src/util/text.cpp src/util/text_posix.cpp src/util/exception.cpp)
declare -A targets=(
  [command_line_fuzz]="fuzz/command_line_fuzz.cpp ${core[*]}"
  [shared_block_fuzz]="fuzz/shared_block_fuzz.cpp src/app/shared_params.cpp ${core[*]}"
)
for t in "${!targets[@]}"; do
  # shellcheck disable=SC2086
  "$CXX" "${flags[@]}" ${targets[$t]} -o "$out/$t"
  mkdir -p "$out/$t.corpus"
  echo "fuzz: $t ($limit)"
  status=0
  (cd "$out" && "./$t" "$limit" -max_len=4096 -timeout=10 "$t.corpus" >"$t.log" 2>&1) || status=$?
  grep -E "^Done|ERROR|SUMMARY" "$out/$t.log" || true
  if [ "$status" -ne 0 ]; then
    echo "fuzz: $t failed (status $status); its input and log are in $out" >&2
    exit 1
  fi
done
