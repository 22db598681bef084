#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang's libFuzzer and the address
# and undefined-behaviour sanitizers, and runs each in turn: for the given
# number of runs (--runs N; 10 million without arguments) or seconds, then
# prints the runs each target made. Target names after the limit pick some.
#   scripts/fuzz.sh                    10 million runs each
#   scripts/fuzz.sh 8                  8 seconds each (the test run's share)
#   scripts/fuzz.sh --runs 1000000 time_text_fuzz
# Each target starts from its seeds in fuzz/corpus/<target> and keeps what
# it finds in build/fuzz/<target>.corpus; a failing input and the log stay
# in build/fuzz.
set -euo pipefail
cd "$(dirname "$0")/.."
limit="-runs=10000000"
if [ "${1:-}" = "--runs" ]; then
  limit="-runs=$2"
  shift 2
elif [ -n "${1:-}" ] && [[ "$1" =~ ^[0-9]+$ ]]; then
  limit="-max_total_time=$1"
  shift
fi
out=build/fuzz
mkdir -p "$out/obj"
CXX=${FUZZ_CXX:-clang++-14}
AR=${FUZZ_AR:-llvm-ar-14}
CCACHE=()
command -v ccache >/dev/null && CCACHE=(ccache)
flags=(-std=c++17 -g -O1 -fno-sanitize-recover=all -Werror -Wall -Isrc -Ihooklib -Itests)

# The portable code the targets reach, sanitized and instrumented once into
# one library; each target links what it needs from it.
lib_sources=(
  src/util/text.cpp src/util/text_posix.cpp src/util/exception.cpp src/util/result.cpp
  src/util/format.cpp src/util/posix/errno_error.cpp
  src/core/datetime.cpp src/core/time_text.cpp src/core/countdown.cpp
  src/core/command_line.cpp src/core/command_grammar.cpp
  src/app/shared_params.cpp src/app/user_values.cpp
  src/settings/config.cpp src/settings/settings.cpp src/settings/shortcut.cpp
  src/settings/command.cpp src/settings/decimal_mark_posix.cpp
  src/os/registry.cpp src/install/special_programs.cpp src/install/error_box.cpp
  src/log/logger.cpp src/log/posix/log_file_system_posix.cpp
  src/log/posix/recursive_lock_posix.cpp src/log/posix/reg_enabled_posix.cpp
  src/os/posix/clock_posix.cpp src/os/posix/app_shell_posix.cpp src/platform/path_rules.cpp
  tests/fakes/fake_registry.cpp tests/fakes/fake_log_fs.cpp
)
objects=()
for s in "${lib_sources[@]}"; do
  o="$out/obj/${s//\//_}.o"
  "${CCACHE[@]}" "$CXX" "${flags[@]}" -fsanitize=fuzzer-no-link,address,undefined -c "$s" -o "$o"
  objects+=("$o")
done
rm -f "$out/libquellon_fuzz.a"
"$AR" rcs "$out/libquellon_fuzz.a" "${objects[@]}"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi
for t in "${targets[@]}"; do
  "$CXX" "${flags[@]}" -fsanitize=fuzzer,address,undefined "fuzz/$t.cpp" "$out/libquellon_fuzz.a" -o "$out/$t"
done

summary=()
failed=()
for t in "${targets[@]}"; do
  mkdir -p "$out/$t.corpus"
  seeds=()
  [ -d "fuzz/corpus/$t" ] && seeds=("$PWD/fuzz/corpus/$t")
  echo "fuzz: $t ($limit)"
  status=0
  (cd "$out" && "./$t" "$limit" -max_len=4096 -timeout=10 "$t.corpus" "${seeds[@]}" >"$t.log" 2>&1) || status=$?
  grep -E "^Done|ERROR|SUMMARY|broken rule" "$out/$t.log" || true
  if [ "$status" -ne 0 ]; then
    echo "fuzz: $t failed (status $status); its input and log are in $out" >&2
    failed+=("$t")
    summary+=("$(printf '%-26s failed' "$t")")
    continue
  fi
  summary+=("$(printf '%-26s %s' "$t" "$(grep -oE '^Done [0-9]+ runs in [0-9]+ second' "$out/$t.log" | tail -1 |
    sed -E 's/Done ([0-9]+) runs in ([0-9]+) second/\1 runs, \2 s/')")")
done
echo "fuzz: runs per target"
printf '  %s\n' "${summary[@]}"
[ ${#failed[@]} -eq 0 ]
