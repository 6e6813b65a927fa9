#!/usr/bin/env bash
# Installs the Debian packages the build needs, if any are missing (as root, or with sudo):
# GCC and clang (CI builds with both), clang-format for the formatting check.
set -euo pipefail
pkgs=(g++ clang clang-format cmake ninja-build pkg-config libsdl2-dev libpng-dev libinih-dev libgif-dev libgtest-dev libbenchmark-dev)
# The fuzz targets (tools/fuzz.sh): clang's libFuzzer runtime.
pkgs+=(libclang-rt-14-dev)
# With --package: what tools/build-deb.sh and tools/package-test.sh need as well.
if [ "${1:-}" = --package ]; then
  pkgs+=(debhelper dpkg-dev lintian desktop-file-utils appstream debootstrap)
fi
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
