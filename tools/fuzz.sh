#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each for SECONDS (default
# 30), on all cores given by FUZZ_JOBS (default 1). The corpus grows in build-fuzz/corpus/NAME
# from the seeds; a crash is left as build-fuzz/crash-NAME-* and makes the script fail.
# Prints each target's executions, rate and corpus size.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
jobs="${FUZZ_JOBS:-1}"
dir=build-fuzz
cmake -S . -B "$dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVEX_FUZZ=ON -DVEX_SANITIZE=ON -DVEX_BUILD_TESTS=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)" --target fuzz_script_parse fuzz_dos_name fuzz_list_file fuzz_game_file \
  fuzz_demo_file fuzz_settings >/dev/null

seeds_script_parse=(tests/golden)
seeds_dos_name=(fuzz/seeds/dos_name)
seeds_list_file=(fuzz/seeds/list_file)
seeds_game_file=(fuzz/seeds/game_file)
seeds_demo_file=(fuzz/seeds/demo_file)
seeds_settings=(fuzz/seeds/settings)
status=0
for t in ${FUZZ_TARGETS:-script_parse dos_name list_file game_file demo_file settings}; do
  corpus="$dir/corpus/$t"
  mkdir -p "$corpus"
  seeds="seeds_$t[@]"
  log="$dir/fuzz-$t.log"
  args=(-max_total_time="$seconds" -artifact_prefix="$dir/crash-$t-" -print_final_stats=1
        -max_len=4096)
  if [ -f "fuzz/$t.dict" ]; then args+=(-dict="fuzz/$t.dict"); fi
  # A game file is 65,535 bytes; the raw form (first byte odd) needs room to reach that size.
  if [ "$t" = game_file ]; then args+=(-max_len=65537); fi
  if [ "$jobs" -gt 1 ]; then args+=(-fork="$jobs"); fi
  if ! "$dir/fuzz/fuzz_$t" "${args[@]}" "$corpus" "${!seeds}" >"$log" 2>&1; then
    echo "fuzz $t: FAILED (see $log)"
    tail -n 30 "$log"
    status=1
    continue
  fi
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
  if [ -z "$execs" ]; then
    execs=$(grep -o '#[0-9]*' "$log" | tail -1 | tr -d '#')
  fi
  files=$(find "$corpus" -type f | wc -l)
  echo "fuzz $t: ${execs:-?} executions in ${seconds} s ($(( ${execs:-0} / seconds ))/s), corpus $files files, nothing found"
done
exit $status
