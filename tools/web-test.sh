#!/usr/bin/env bash
# The web page's tests: builds the page (tools/web-build.sh), runs the fast forms'
# equivalence test as built for the page (under node), installs the locked puppeteer-core
# (tests/web/package-lock.json) into build-web/node, and runs tests/web/browser_test.mjs
# against Debian's chromium on 127.0.0.1.
#
#   tools/web-test.sh [NATIVE_BUILD_DIR]     (default: build; its vex and launcher are the
#                                             reference the page is held equal to)
set -euo pipefail
cd "$(dirname "$0")/.."
native="${1:-build}"
tools/install-web-deps.sh
tools/web-build.sh "$native"
cmake --build "$native" --target vex launcher
node_dir=build-web/node
mkdir -p "$node_dir"
if ! cmp -s tests/web/package-lock.json "$node_dir/package-lock.json" ||
  [ ! -d "$node_dir/node_modules/puppeteer-core" ]; then
  cp tests/web/package.json tests/web/package-lock.json "$node_dir/"
  (cd "$node_dir" && npm ci --no-audit --no-fund --loglevel=error)
fi
# The fast forms as the page's program has them, against their reference forms.
node build-web/wasm/fast_forms_test.js --gtest_brief=1
VEX_BINARY="$PWD/$native/vex" VEX_LAUNCHER="$PWD/$native/launcher" VEX_WEB_NODE="$PWD/$node_dir" \
  node --test tests/web/browser_test.mjs
