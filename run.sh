#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Options go to the game (vex --help).
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$(nproc)"
exec build/vex "$@"
