#!/usr/bin/env bash
# Installs what is missing, builds the game and the launcher (not the tests), puts the game
# directory together in the user's data folder and starts the launcher there. Options go to
# the launcher (build/launcher --help); those it does not use itself go on to the game.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$(nproc)" --target vex launcher

# The game directory: the two programs and the launcher's pictures, renewed at every build;
# saves, demos and their list files are the player's and are never touched here.
game_dir="${XDG_DATA_HOME:-$HOME/.local/share}/vex"
mkdir -p "$game_dir"
for f in vex launcher HLOAD.LOD MLOAD2.LOD; do
  cp -f "build/$f" "$game_dir/$f.new"
  mv -f "$game_dir/$f.new" "$game_dir/$f"
done
cd "$game_dir"
exec ./launcher "$@"
