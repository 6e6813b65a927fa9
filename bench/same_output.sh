#!/usr/bin/env bash
# Same output: runs every golden flight, every bench flight and the determinism script with
# two vex programs, a screenshot after every "frames" command, and compares what they write
# (flight trace, world trace, sound capture, screenshots) byte for byte. A faster form of a
# drawing or a wait step must leave all of it unchanged.
# Usage: bench/same_output.sh OLD_VEX NEW_VEX [SCRIPT...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
[ $# -ge 2 ] || { echo "usage: $0 OLD_VEX NEW_VEX [SCRIPT...]" >&2; exit 2; }
old="$(realpath "$1")"
new="$(realpath "$2")"
shift 2
if [ $# -gt 0 ]; then
  scripts=("$@")
else
  scripts=("$root"/tests/golden/*.txt "$root"/bench/flights/*.txt "$root"/tests/determinism/busy.txt)
fi
work="$(mktemp -d /tmp/vex-same-XXXXXX)"
trap 'rm -rf "$work"' EXIT

run() {  # VEX SCRIPT DIR
  mkdir -p "$3"
  # A screenshot after every frames command (numbered), the script otherwise as it is.
  awk '{ print } /^frames / { n++; printf "screenshot shot%04d.png\n", n }' "$2" >"$3/s.txt"
  (cd "$3" && "$1" --headless --script s.txt --trace trace.csv --objects objects.csv \
    --wav sound.wav >stdout.txt 2>stderr.txt) || echo "status $?" >>"$3/stderr.txt"
  rm "$3/s.txt"
}

failed=0
for s in "${scripts[@]}"; do
  name="$(basename "$s" .txt)"
  run "$old" "$s" "$work/old/$name" &
  run "$new" "$s" "$work/new/$name" &
  wait
  if ! diff -r -q "$work/old/$name" "$work/new/$name" >&2; then
    echo "same_output: $name differs" >&2
    failed=1
  else
    echo "same_output: $name identical ($(ls "$work/new/$name" | wc -l) files)"
  fi
done
exit $failed
