#!/usr/bin/env bash
# Soak: for WALL_SECONDS of real time, runs random-key scripts in parallel (SOAK_JOBS at a
# time, default 6) under the sanitizer build (build-san/vex, built if missing), each flying
# for one virtual hour: random menu choices, then random presses and holds of the game's
# keys, paced by `wait`. Reports the frames flown, the exit statuses and any sanitizer
# report; fails on a report or an unexpected status.
# Usage: tools/soak.sh WALL_SECONDS
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
wall="${1:?usage: tools/soak.sh WALL_SECONDS}"
jobs="${SOAK_JOBS:-6}"
vex="${SOAK_VEX:-$root/build-san/vex}"
if [ ! -x "$vex" ]; then
  cmake -S "$root" -B "$root/build-san" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVEX_SANITIZE=ON >/dev/null
  cmake --build "$root/build-san" -j "$jobs" --target vex >/dev/null
fi
work="$(mktemp -d /tmp/vex-soak-XXXXXX)"
trap 'rm -rf "$work"' EXIT
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1"

keys=(SPACE 0 1 3 4 5 6 7 8 9 B C F I U Q W E R S T J Z X PERIOD COMMA SLASH APOSTROPHE P O
      UP DOWN LEFT RIGHT ENTER ESC CTRL)
# One virtual hour of random input, from a seed.
make_script() {
  RANDOM=$1
  local ms=0 limit=3590000
  echo "wait 300"
  for _ in $((RANDOM % 3)) $((RANDOM % 3)); do
    for ((i = 0; i < RANDOM % 6; ++i)); do echo "tap RIGHT"; done
    echo "tap ENTER"
  done
  while [ $ms -lt $limit ]; do
    local k=${keys[RANDOM % ${#keys[@]}]} w=$((RANDOM % 3000))
    # Ctrl+Q would end the run early, Ctrl+S and Ctrl+L open the file dialogs: both are
    # fine, but keep most of the hour for flying.
    [ "$k" = CTRL ] && [ $((RANDOM % 8)) -ne 0 ] && k=SPACE
    case $((RANDOM % 3)) in
      0) echo "tap $k" ;;
      1) echo "down $k"; echo "wait $w"; echo "up $k" ;;
      2) echo "down $k" ;;
    esac
    echo "wait $w"
    ms=$((ms + w + 400))
    [ $((RANDOM % 4)) -eq 0 ] && echo "up ${keys[RANDOM % ${#keys[@]}]}"
  done
}

run_one() {
  local seed=$1 d="$work/$1"
  mkdir -p "$d"
  make_script "$seed" >"$d/script.txt"
  local status=0
  (cd "$d" && "$vex" --headless --script script.txt --trace trace.csv >out.txt 2>err.txt) || status=$?
  local frames=$(($(wc -l <"$d/trace.csv" 2>/dev/null || echo 1) - 1))
  echo "$seed $status $frames" >>"$work/results"
  if grep -q -E 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$d/err.txt"; then
    cp "$d/err.txt" "$work/report-$seed.txt"
    cp "$d/script.txt" "$work/report-$seed.script"
  fi
  rm -rf "$d"
}

start=$(date +%s)
seed=$((start % 100000))
: >"$work/results"
while [ $(($(date +%s) - start)) -lt "$wall" ]; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 0.2; done
  [ $(($(date +%s) - start)) -lt "$wall" ] || break
  run_one "$seed" &
  seed=$((seed + 1))
done
wait
runs=$(wc -l <"$work/results")
frames=$(awk '{f += $3} END {print f + 0}' "$work/results")
statuses=$(awk '{print $2}' "$work/results" | sort | uniq -c | awk '{printf "%s%s x%s", sep, $2, $1; sep=", "}')
reports=$(find "$work" -name "report-*.txt" | wc -l)
echo "soak: $runs runs in $(($(date +%s) - start)) s, $frames frames flown, exit statuses: ${statuses:-none}, sanitizer reports: $reports"
bad=$(awk '$2 != 0 && $2 != 3 {print $1 " status " $2}' "$work/results")
if [ "$reports" -gt 0 ]; then
  mkdir -p "$root/build-san/soak-reports"
  cp "$work"/report-* "$root/build-san/soak-reports/"
  echo "soak: reports kept in build-san/soak-reports" >&2
  head -n 40 "$work"/report-*.txt >&2
fi
if [ -n "$bad" ]; then echo "soak: unexpected statuses: $bad" >&2; fi
[ "$reports" -eq 0 ] && [ -z "$bad" ]
