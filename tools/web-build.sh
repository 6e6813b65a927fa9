#!/usr/bin/env bash
# Builds the web page into build-web/site/ (a static folder: index.html, page.js, style.css,
# vex.js, vex.wasm): the native build first (its tools make the asset tables and the
# launcher's pictures), then the game with Emscripten (Debian's emscripten, offline).
#
#   tools/web-build.sh [NATIVE_BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
native="${1:-build}"
jobs="${VEX_JOBS:-$(nproc)}"
# Debian's Emscripten runs its JavaScript optimiser with the system's acorn.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
# Emscripten builds its system libraries into its cache on first use: a user who cannot
# write the system's cache gets one in the build tree.
if [ -z "${EM_CACHE:-}" ] && [ ! -w /usr/share/emscripten/cache ]; then
  export EM_CACHE="$PWD/build-web/em-cache"
fi
if [ ! -f "$native/build.ninja" ]; then
  cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$native" -j "$jobs" --target vex_core launcher_picture_files
emcmake cmake -S web -B build-web/wasm -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVEX_HOST_BUILD="$PWD/$native" > /dev/null
cmake --build build-web/wasm -j "$jobs"
site=build-web/site
mkdir -p "$site"
cp build-web/wasm/vex.js build-web/wasm/vex.wasm web/page.js web/style.css web/sw.js "$site/"
python3 tools/web_page.py README.md web/index.html "$site/index.html"
echo "web page built in $site (serve it with tools/web-serve.sh)"
