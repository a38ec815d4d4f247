#!/usr/bin/env bash
# Builds and runs the benchmarks.
#  - Start-up: time from process start to the first window (the splash) and
#    to the game window, without a sound server and with a private
#    PulseAudio server on a null sink, and without a sound server with a
#    database of 10,000 players, the last of them chosen; RUNS runs of each
#    (default 9), alternated so that a busy machine weighs on all alike;
#    min, median, max.
#  - Play: the time to handle one guess.
# Windows go to a private Xvfb display unless QT_QPA_PLATFORM=offscreen is
# set. The servers the script starts are stopped by their own process IDs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runs=${RUNS:-9}
if [ "$runs" -lt 7 ]; then
  echo "RUNS must be at least 7" >&2
  exit 2
fi

"$root/scripts/setup.sh" pulseaudio pulseaudio-utils xvfb
"$root/scripts/build.sh" >/dev/null

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# Display: a private Xvfb that picks a free display number itself.
if [ "${QT_QPA_PLATFORM:-}" != "offscreen" ]; then
  export QT_QPA_PLATFORM=xcb
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -1 "$work/display")"
fi

# Sound server: PulseAudio with a null sink, reachable only through its own
# socket; its home and runtime folders are private too.
mkdir -p "$work/pulse"
HOME="$work/pulse" XDG_RUNTIME_DIR="$work/pulse" \
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=stderr \
  -L module-null-sink \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$work/pulse/native" \
  2>"$work/pulse.log" &
pids+=($!)
with_server="unix:$work/pulse/native"
for _ in $(seq 100); do
  PULSE_SERVER="$with_server" pactl info >/dev/null 2>&1 && break
  sleep 0.05
done
PULSE_SERVER="$with_server" pactl info >/dev/null 2>&1 || { echo "PulseAudio did not start" >&2; exit 1; }
# "No server" is a socket nobody listens on: no server of the user's is
# reached and none is started on demand.
without_server="unix:$work/none"

players=10000
"$root/build/bin/startup_bench" --make-players "$players" "$work/players" 2>/dev/null

: >"$work/without"
: >"$work/with"
: >"$work/many"
for _ in $(seq "$runs"); do
  PULSE_SERVER="$without_server" "$root/build/bin/startup_bench" 2>/dev/null | tail -1 >>"$work/without"
  PULSE_SERVER="$with_server" "$root/build/bin/startup_bench" 2>/dev/null | tail -1 >>"$work/with"
  PULSE_SERVER="$without_server" "$root/build/bin/startup_bench" --players "$work/players" 2>/dev/null | tail -1 >>"$work/many"
done

# min, median and max of one column of a file of figures
stats() {
  cut -d' ' -f"$2" "$1" | sort -n | awk '{a[NR]=$1} END {printf "%8.0f %8.0f %8.0f", a[1], a[int((NR+1)/2)], a[NR]}'
}
median() { cut -d' ' -f"$2" "$1" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

echo "start-up, ms from process start, $runs runs each ($QT_QPA_PLATFORM)"
printf '%-34s %8s %8s %8s\n' "" min median max
printf '%-34s %s\n' "first window, no sound server" "$(stats "$work/without" 1)"
printf '%-34s %s\n' "first window, with sound server" "$(stats "$work/with" 1)"
printf '%-34s %s\n' "game window, no sound server" "$(stats "$work/without" 2)"
printf '%-34s %s\n' "game window, with sound server" "$(stats "$work/with" 2)"
printf '%-34s %s\n' "game window, $players players" "$(stats "$work/many" 2)"
awk -v a="$(median "$work/with" 2)" -v b="$(median "$work/without" 2)" \
  'BEGIN {printf "%-34s %17.0f\n", "game window, with - without", a - b}'
echo
QT_QPA_PLATFORM=offscreen PULSE_SERVER="$without_server" "$root/build/bin/guess_bench" 2>/dev/null
