#!/usr/bin/env bash
# Installs what the web page's build and browser tests need, if missing (as root, or with
# sudo): Debian's Emscripten with binaryen and the acorn its JavaScript optimiser loads,
# Chromium, and Node.js with npm when no node is on the PATH.
set -euo pipefail
pkgs=(emscripten binaryen node-acorn chromium)
command -v node >/dev/null && command -v npm >/dev/null || pkgs+=(nodejs npm)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
