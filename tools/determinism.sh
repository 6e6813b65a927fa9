#!/usr/bin/env bash
# Determinism: runs the busy script (tests/determinism/busy.txt) RUNS times (default 3) with
# each vex binary given, and compares every output byte for byte with the first run: the
# trace, the world trace and the sound capture where the binary has them, the screenshots.
# Usage: tools/determinism.sh VEX [VEX...]   (e.g. build/vex build-san/vex)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
script="$root/tests/determinism/busy.txt"
runs="${RUNS:-3}"
work="$(mktemp -d /tmp/vex-determinism-XXXXXX)"
trap 'rm -rf "$work"' EXIT
[ $# -ge 1 ] || { echo "usage: $0 VEX [VEX...]" >&2; exit 2; }
n=0
first=""
for vex in "$@"; do
  vex="$(cd "$(dirname "$vex")" && pwd)/$(basename "$vex")"
  extra=()
  help="$("$vex" --help)"
  grep -q -- '--objects' <<<"$help" && extra+=(--objects objects.csv)
  grep -q -- '--wav' <<<"$help" && extra+=(--wav sound.wav)
  for ((i = 1; i <= runs; ++i)); do
    n=$((n + 1))
    d="$work/run$n"
    mkdir "$d"
    cp "$script" "$d/busy.txt"
    status=0
    (cd "$d" && "$vex" --headless --script busy.txt --trace trace.csv "${extra[@]}" \
      >stdout.txt 2>stderr.txt) || status=$?
    rm "$d/busy.txt"
    if [ "$status" -ne 0 ]; then
      echo "determinism: $vex run $i ended with status $status" >&2
      cat "$d/stderr.txt" >&2
      exit 1
    fi
    rows=$(($(wc -l <"$d/trace.csv") - 1))
    if [ -z "$first" ]; then
      first="$d"
      [ "$rows" -gt 300 ] || { echo "determinism: only $rows trace rows" >&2; exit 1; }
      continue
    fi
    if ! diff -r -q "$first" "$d" >&2; then
      echo "determinism: $vex run $i differs from the first run" >&2
      exit 1
    fi
  done
done
echo "determinism: $n runs of $(basename "$script") identical ($rows trace rows, $(ls "$first" | wc -l) files)"
