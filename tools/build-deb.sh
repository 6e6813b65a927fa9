#!/usr/bin/env bash
# Builds the Debian package from the working tree and checks it with lintian:
#
#   tools/build-deb.sh            writes build-deb/vex_VERSION_ARCH.deb and build-deb/lintian.txt
#
# The project's files (committed or not; never the build folders) are copied into
# build-deb/src and built there with dpkg-buildpackage (debian/: debhelper and the CMake
# build), so the package never sees a developer's build. Ends with an error when lintian
# finds an error; its warnings are listed in build-deb/lintian.txt. The menu entry and the
# AppStream metadata are validated first (desktop-file-validate, appstreamcli --no-net).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh --package
# The menu entry and the AppStream metadata first: both must validate.
desktop-file-validate packaging/*.desktop
appstreamcli validate --no-net --pedantic packaging/*.metainfo.xml
out=build-deb
rm -rf "$out"
mkdir -p "$out/src"
git ls-files -z --cached --others --exclude-standard |
  while IFS= read -r -d '' f; do [ -f "$f" ] && printf '%s\0' "$f"; done |
  xargs -0 cp --parents -t "$out/src"
jobs="$(nproc)"
[ "$jobs" -gt 8 ] && jobs=8
(cd "$out/src" && DEB_BUILD_OPTIONS="parallel=$jobs" dpkg-buildpackage -b -us -uc > ../build.log 2>&1) ||
  { tail -40 "$out/build.log"; echo "build-deb: the package did not build (see $out/build.log)"; exit 1; }
deb="$(ls "$out"/vex_*.deb)"
echo "build-deb: $deb"
status=0
lintian --info --display-info --tag-display-limit 0 --fail-on error "$deb" > "$out/lintian.txt" 2>&1 ||
  status=$?
cat "$out/lintian.txt"
[ "$status" -eq 0 ] || { echo "build-deb: lintian found errors"; exit 1; }
echo "build-deb: lintian: no errors ($(grep -c '^W:' "$out/lintian.txt" || true) warnings)"
