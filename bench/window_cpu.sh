#!/usr/bin/env bash
# Processor time of the game in a window while it waits: the menu, the debriefing, and flight
# with a key held. Each case runs the game in a window on an X server (a new Xvfb
# unless DISPLAY is set), lets it settle for 6 s, then reads the process's user and system
# time from /proc before and after SECONDS seconds (default 60). The figure is the share of
# one core used by the game's process alone (all its threads), the X server not counted.
# The cases run side by side.
# Usage: bench/window_cpu.sh [VEX...]   (default build/vex)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${SECONDS_MEASURED:-60}"
[ $# -ge 1 ] || set -- "$root/build/vex"
work="$(mktemp -d /tmp/vex-window-cpu-XXXXXX)"
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  # A free display number, chosen by the server itself.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -1 "$work/display")"
  sleep 1
fi
long=$((seconds * 1000 + 10000))
cat >"$work/menu.txt" <<EOF
wait $long
EOF
cat >"$work/debriefing.txt" <<EOF
wait 300
tap RIGHT
tap ENTER
tap ENTER
frames 10
down ESC
wait 300
up ESC
wait $long
EOF
cat >"$work/flight.txt" <<EOF
wait 300
tap RIGHT
tap ENTER
tap ENTER
frames 10
down PERIOD
wait $long
EOF
ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo gone; }
declare -a pids names
n=0
for vex in "$@"; do
  vex="$(readlink -f "$vex")"
  for case in menu debriefing flight; do
    d="$work/run$n"
    mkdir "$d"
    (cd "$d" && exec "$vex" ${VEX_WINDOW_ARGS:-} --script "$work/$case.txt" --volume 0 >out.txt 2>&1) &
    pids[n]=$!
    names[n]="$vex $case"
    n=$((n + 1))
  done
done
sleep 6
declare -a start
for ((i = 0; i < n; ++i)); do start[i]=$(cpu_ticks "${pids[i]}"); done
sleep "$seconds"
for ((i = 0; i < n; ++i)); do
  end=$(cpu_ticks "${pids[i]}")
  if [ "$end" = gone ] || [ "${start[i]}" = gone ]; then
    echo "${names[i]}: the game ended early:" >&2
    cat "$work/run$i/out.txt" >&2
    continue
  fi
  awk -v s="${start[i]}" -v e="$end" -v t="$ticks" -v w="$seconds" -v name="${names[i]}" \
    'BEGIN { printf "%-60s %6.2f%% of one core (%.2f s of %d s)\n", name, 100 * (e - s) / t / w, (e - s) / t, w }'
  kill "${pids[i]}" 2>/dev/null || true
done
for ((i = 0; i < n; ++i)); do wait "${pids[i]}" 2>/dev/null || true; done
