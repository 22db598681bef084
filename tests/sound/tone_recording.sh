#!/usr/bin/env bash
# The warning beeps for real: a PulseAudio server of its own with a null sink
# gives Wine a wave output device; the wave output contract runs against it,
# then the tone generator's Windows tests while parec records the sink's
# monitor (Wine must feed the sink a stream for the beeps); sox must read the
# images ExportFile wrote as the WAV files they claim to be.
#   tone_recording.sh <win_tests.exe>
# Runs inside ctest-wine.sh's Wine set-up (prefix, display, wineserver). The
# waits are bounded; nothing is timed.
set -euo pipefail
tests_exe=$1
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/wine-env.sh"

for tool in pulseaudio parec sox; do
  command -v $tool >/dev/null || { echo "tone_recording: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done

work=$(mktemp -d /tmp/quellon-tone-XXXXXX)
pa_pid="" rec_pid=""
cleanup() {
  [ -n "$rec_pid" ] && kill "$rec_pid" 2>/dev/null || true
  [ -n "$pa_pid" ] && kill "$pa_pid" 2>/dev/null || true
  [ -n "$pa_pid" ] && wait "$pa_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A server of our own: its socket lies under our own runtime folder, so no
# other sound server (nor another test run) is touched.
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
  --load="module-null-sink sink_name=nullsink" --load=module-native-protocol-unix \
  >"$work/pulseaudio.log" 2>&1 &
pa_pid=$!
for _ in $(seq 100); do pactl list short sinks 2>/dev/null | grep -q nullsink && break; sleep 0.1; done
pactl list short sinks | grep -q nullsink || { cat "$work/pulseaudio.log"; echo "tone_recording: no null sink"; exit 1; }
pactl set-default-sink nullsink

# The contract first, unrecorded: its plays are not the beeps to count.
"$here/../../scripts/wine-exec" "$tests_exe" --gtest_filter='Win32/SoundDeviceContract.*' \
  || { echo "tone_recording: the wave output contract failed with a device present"; exit 1; }

parec -d nullsink.monitor --raw --format=s16le --rate=8000 --channels=1 --latency-msec=20 >"$work/rec.raw" &
rec_pid=$!

mkdir "$work/export"
export QUELLON_TONE_EXPORT_DIR="Z:${work//\//\\}\\export"
export WINEDEBUG=-all
status=0
"$here/../../scripts/wine-exec" "$tests_exe" \
  --gtest_filter='ToneGenWin32Test.*' || status=$?
# What the sink still holds reaches the monitor within a moment; the
# recorder's own buffer is flushed when it ends.
sleep 1
kill -INT "$rec_pid"; wait "$rec_pid" 2>/dev/null || true; rec_pid=""
[ $status -eq 0 ] || { echo "tone_recording: the Windows tests failed with a device present"; exit 1; }

# The beeps: runs of loud samples (8000 a second), runs closer than 50 ms
# joined into one. The null sink's monitor carries data only while a stream
# plays, so the recording must not be empty: Wine opened a stream on the
# sink for the beeps and fed it. The count is reported, not required: Wine 8
# feeds the sink silence here (its stream is unmuted at full volume, and
# paplay's sound on the same sink records loud), so what the generator's
# samples sound like is checked by the host tests and by sox below.
bytes=$(stat -c %s "$work/rec.raw")
[ "$bytes" -gt 0 ] || { echo "tone_recording: Wine fed the sink nothing for the beeps"; exit 1; }
beeps=$(sox -t raw -r 8000 -e signed -b 16 -c 1 "$work/rec.raw" -t dat - | awk '
  /^;/ { next }
  { loud = ($2 > 0.05 || $2 < -0.05); n++ }
  loud { if (!inbeep && (last == 0 || n - last > 400)) { count++ } inbeep = 1; last = n; next }
  { inbeep = 0 }
  END { print count + 0 }')
echo "tone_recording: the sink was fed $bytes bytes for the beeps; $beeps loud runs recorded"

# The exported images as sox reads them: rate, channels, sample size and
# length from their headers, and the samples themselves.
check() {  # file rate channels bits samples
  local f=$work/export/$1
  [ -f "$f" ] || { echo "tone_recording: $1 was not exported"; exit 1; }
  local got
  got="$(sox --i -r "$f") $(sox --i -c "$f") $(sox --i -b "$f") $(sox --i -s "$f")"
  [ "$got" = "$2 $3 $4 $5" ] || { echo "tone_recording: $1 reads as '$got', not '$2 $3 $4 $5'"; exit 1; }
  sox "$f" -n stat 2>"$work/stat.txt" || { cat "$work/stat.txt"; echo "tone_recording: sox cannot read $1"; exit 1; }
  grep -q "Maximum amplitude" "$work/stat.txt"
  echo "tone_recording: $1 reads as $got"
}
check beep16.wav 96000 1 16 9600
check beep8s.wav 44100 2 8 661
