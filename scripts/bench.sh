#!/usr/bin/env bash
# The program's figures beside a bare Win32 window's, measured in one run
# under Wine on an Xvfb display: the size of ZUB.exe, anonymous resident
# memory once the window shows, start to the window shown (median of 9
# after a warm-up), a second start's hand-over to the running copy (median
# of 9), and CPU and context switches a second while counting
# down; CPU and context switches of an idle watch while another process
# takes 10,000 input messages a second, beside the same watch without the
# flood. Then the hook library's and the application watch's benchmarks
# under Wine, and the host benchmarks. Figures only: nothing here passes or
# fails.
#   scripts/bench.sh [seconds of counting, default 30]
set -euo pipefail
cd "$(dirname "$0")/.."
COUNT_S=${1:-30}
./scripts/setup.sh >/dev/null
./scripts/build.sh host windows wintest >/dev/null
. scripts/wine-env.sh
unset DISPLAY
quellon_display
trap quellon_wine_stop EXIT
quellon_wine_prefix build/wintest/tools/quellon_install.exe build/windows/bin
quellon_wine_start
# A desktop that stays, as on Windows: otherwise Wine starts its desktop
# process again beside each measured start.
quellon_wine_hold_desktop build/wintest/tools/quellon_desktop.exe

ZUB=build/windows/bin/ZUB.exe
BARE=build/wintest/bench/bench_bare_window_win32.exe
START=build/wintest/bench/bench_start_time_win32.exe

# The Linux process of a Windows program started by Wine, by its file name.
pid_of() { pgrep -n -f "$1" || true; }
rss_anon() { awk '/^RssAnon/ {print $2}' "/proc/$1/status"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
switches() { awk '/ctxt_switches/ {s += $2} END {print s}' "/proc/$1/status"; }
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "-"}'; }

echo "figure                              ZUB.exe        bare window    ratio"
size=$(stat -c %s "$ZUB"); bsize=$(stat -c %s "$BARE")
printf "%-35s %-14s %-14s %s\n" "file size (bytes)" "$size" "$bsize" "(the bare window links no picture libraries)"

# Start to the window shown: one warm-up each, then 9 alternating runs.
"$WINE_BIN" "$START" "$ZUB" ZUB >/dev/null 2>&1 || true
"$WINE_BIN" "$START" "$BARE" "ZUB bare" >/dev/null 2>&1 || true
zt=(); bt=()
for _ in $(seq 9); do
  zt+=("$("$WINE_BIN" "$START" "$ZUB" ZUB 2>/dev/null | tr -d '\r')")
  bt+=("$("$WINE_BIN" "$START" "$BARE" "ZUB bare" 2>/dev/null | tr -d '\r')")
done
zs=$(printf '%s\n' "${zt[@]}" | median); bs=$(printf '%s\n' "${bt[@]}" | median)
printf "%-35s %-14s %-14s %s\n" "start to window shown (ms, median)" "$zs" "$bs" "$(ratio "$zs" "$bs")"

# A second start handing its watch to the running copy: from its start to
# the owner's countdown showing the new period.
HANDOVER=build/wintest/bench/bench_handover_win32.exe
ho=$("$WINE_BIN" "$HANDOVER" "$ZUB" 9 2>/dev/null | tr -d '\r' | sed -n 's/^median \([0-9.]*\) ms.*/\1/p')
printf "%-35s %-14s %-14s %s\n" "hand-over of a second start (ms)" "${ho:--}" "-" "(the program alone)"

# Memory once shown, then a countdown of an hour for COUNT_S seconds.
"$WINE_BIN" "$ZUB" 1 /h1 /m0 /s0 >/dev/null 2>&1 &
"$WINE_BIN" "$BARE" >/dev/null 2>&1 &
sleep 6
zp=$(pid_of 'ZUB.exe 1'); bp=$(pid_of bench_bare_window)
zr=$(rss_anon "$zp"); br=$(rss_anon "$bp")
printf "%-35s %-14s %-14s %s\n" "RssAnon once shown (kB)" "$zr" "$br" "+$((zr - br)) kB"
zc0=$(cpu_ticks "$zp"); bc0=$(cpu_ticks "$bp"); zs0=$(switches "$zp"); bs0=$(switches "$bp")
sleep "$COUNT_S"
zc=$(( $(cpu_ticks "$zp") - zc0 )); bc=$(( $(cpu_ticks "$bp") - bc0 ))
zsw=$(( $(switches "$zp") - zs0 )); bsw=$(( $(switches "$bp") - bs0 ))
hz=$(getconf CLK_TCK)
zcpu=$(awk -v t="$zc" -v s="$COUNT_S" -v h="$hz" 'BEGIN {printf "%.3f", 100 * t / h / s}')
bcpu=$(awk -v t="$bc" -v s="$COUNT_S" -v h="$hz" 'BEGIN {printf "%.3f", 100 * t / h / s}')
printf "%-35s %-14s %-14s %s\n" "CPU while counting (% of a core)" "$zcpu" "$bcpu" "$(ratio "$zcpu" "$bcpu")"
zss=$(awk -v n="$zsw" -v s="$COUNT_S" 'BEGIN {printf "%.1f", n / s}')
bss=$(awk -v n="$bsw" -v s="$COUNT_S" 'BEGIN {printf "%.1f", n / s}')
printf "%-35s %-14s %-14s %s\n" "context switches a second" "$zss" "$bss" "$(ratio "$zss" "$bss")"

# The idle watch (an hour, a copy of its own) quiet, then while another
# process takes 10,000 input messages a second with the watch's hook in it.
FLOOD=build/wintest/bench/bench_hooklib_bench_win32.exe
"$WINE_BIN" "$ZUB" 2 /h1 /m0 /s0 instance7 >/dev/null 2>&1 &
sleep 6
ip=$(pid_of 'ZUB.exe 2 ')
ic0=$(cpu_ticks "$ip"); is0=$(switches "$ip")
sleep "$COUNT_S"
iqc=$(( $(cpu_ticks "$ip") - ic0 )); iqs=$(( $(switches "$ip") - is0 ))
ic0=$(cpu_ticks "$ip"); is0=$(switches "$ip")
"$WINE_BIN" "$FLOOD" --bench-flood="$COUNT_S" 2>/dev/null | tr -d '\r' | sed 's/^/  /'
ifc=$(( $(cpu_ticks "$ip") - ic0 )); ifs=$(( $(switches "$ip") - is0 ))
iq=$(awk -v t="$iqc" -v s="$COUNT_S" -v h="$hz" 'BEGIN {printf "%.3f", 100 * t / h / s}')
fl=$(awk -v t="$ifc" -v s="$COUNT_S" -v h="$hz" 'BEGIN {printf "%.3f", 100 * t / h / s}')
printf "%-35s %-14s %-14s %s\n" "idle watch CPU (% of a core)" "$fl (flood)" "$iq (quiet)" "$(ratio "$fl" "$iq")"
printf "%-35s %-14s %-14s %s\n" "idle watch context switches/s" \
  "$(awk -v n="$ifs" -v s="$COUNT_S" 'BEGIN {printf "%.1f", n / s}') (flood)" \
  "$(awk -v n="$iqs" -v s="$COUNT_S" 'BEGIN {printf "%.1f", n / s}') (quiet)" ""

# The copies started here end before the benchmarks start copies of their own.
kill "$zp" "$bp" "$ip" 2>/dev/null || true
sleep 2
echo
echo "hook library and application watch, under Wine:"
for b in build/wintest/bench/bench_hooklib_bench_win32.exe build/wintest/bench/bench_app_watch_bench_win32.exe; do
  "$WINE_BIN" "$b" 2>/dev/null | tr -d '\r' | sed 's/^/  /'
done

echo
echo "host benchmarks:"
for b in build/host/bench/bench_*; do "$b" --benchmark_min_time=0.2 2>/dev/null | grep -E "^[A-Za-z]" || true; done
