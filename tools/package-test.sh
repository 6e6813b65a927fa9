#!/usr/bin/env bash
# The Debian package installed in a brand-new minimal Debian root, as a player would install
# it, then run from the PATH there:
#
#   tools/package-test.sh [DEB]      (as root; DEB defaults to a fresh tools/build-deb.sh)
#
# 1. `apt-get install ./vex_*.deb` in a fresh minimal root (debootstrap, minbase) pulls in
#    what the package's dependencies name, and nothing of this machine's own libraries.
# 2. `vex --headless --script` of the golden flights gives their golden traces, byte for byte.
# 3. `launcher` from the PATH shows its title from /usr/share/games/vex and finds and starts
#    the installed game.
#
# The pristine root is made once and kept as a tarball in $VEX_PACKAGE_CACHE (default
# ~/.cache/vex-package-test; made anew after a week); each run unpacks a fresh copy of it.
# debootstrap and chroot need root: run as anyone else, the test says so and is skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" -ne 0 ]; then
  echo "package-test: SKIPPED: a fresh Debian root needs root (debootstrap, chroot); run as root"
  exit 0
fi
deb="${1:-}"
if [ -z "$deb" ]; then
  tools/build-deb.sh > /dev/null
  deb="$(ls build-deb/vex_*_*.deb | grep -v dbgsym)"
fi
deb="$(realpath "$deb")"
tools/install-deps.sh --package
. /etc/os-release
suite="${VERSION_CODENAME:-bookworm}"
mirror="${VEX_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
cache="${VEX_PACKAGE_CACHE:-$HOME/.cache/vex-package-test}"
pristine="$cache/$suite-minbase.tar.gz"
mkdir -p "$cache"
start=$SECONDS

if [ ! -s "$pristine" ] || [ -n "$(find "$pristine" -mtime +7)" ]; then
  echo "package-test: making a minimal $suite root with debootstrap (once a week)"
  work="$(mktemp -d /tmp/vex-bootstrap-XXXXXX)"
  debootstrap --variant=minbase "$suite" "$work" "$mirror" > "$cache/debootstrap.log" 2>&1 ||
    { tail -20 "$cache/debootstrap.log"; rm -rf "$work"; exit 1; }
  tar -C "$work" -czf "$pristine.new" .
  mv -f "$pristine.new" "$pristine"
  rm -rf "$work"
fi

root="$(mktemp -d /tmp/vex-root-XXXXXX)"
cleanup() {
  umount "$root/proc" 2> /dev/null || true
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT
tar -C "$root" -xzf "$pristine"
mount -t proc proc "$root/proc"
cp /etc/resolv.conf "$root/etc/resolv.conf"
in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin:/usr/games "$@"
}

echo "package-test: apt-get install ./$(basename "$deb") in the fresh root"
cp "$deb" "$root/tmp/"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  "./tmp/$(basename "$deb")" > "$root/tmp/install.log" 2>&1 ||
  { cat "$root/tmp/install.log"; echo "package-test: FAILED: the package did not install"; exit 1; }
in_root dpkg -s vex | grep -q '^Status: install ok installed'
failed=0
was=0
fail() {
  echo "package-test: FAILED: $*"
  failed=1
}

# The golden flights, run from the PATH in a folder of their own.
was=$failed
mkdir -p "$root/tmp/run"
for flight in circuit hover; do
  cp "tests/golden/$flight.txt" "$root/tmp/run/"
  if in_root sh -c "cd /tmp/run && vex --headless --script $flight.txt --trace $flight.csv"; then
    cmp -s "$root/tmp/run/$flight.csv" "tests/golden/$flight.csv" ||
      fail "the installed game's $flight trace differs from tests/golden/$flight.csv"
  else
    fail "vex --headless --script $flight.txt ended with an error"
  fi
done
[ "$failed" -eq "$was" ] && echo "package-test: the golden flights give their golden traces"
was=$failed

# The launcher, from the PATH in a folder without the game: its title from the data folder,
# then the installed game started, which shows its menu.
printf 'wait 100\nscreenshot title.lod\nwait 3000\n' > "$root/tmp/run/l.txt"
printf 'wait 500\nscreenshot menu.lod\n' > "$root/tmp/run/g.txt"
if in_root sh -c 'cd /tmp/run && launcher --headless --script l.txt -- --script g.txt'; then
  cmp -s "$root/tmp/run/title.lod" "$root/usr/share/games/vex/HLOAD.LOD" ||
    fail "the launcher did not show its title picture from /usr/share/games/vex"
  [ -s "$root/tmp/run/menu.lod" ] && ! cmp -s "$root/tmp/run/menu.lod" "$root/tmp/run/title.lod" ||
    fail "the launcher did not start the installed game"
  [ "$failed" -eq "$was" ] && echo "package-test: the launcher finds and starts the installed game"
else
  fail "launcher --headless ended with an error"
fi

# Nothing of the player's was written into a system folder.
[ -z "$(find "$root/usr" -newer "$root/tmp/run/l.txt" -type f)" ] ||
  fail "files were written under /usr: $(find "$root/usr" -newer "$root/tmp/run/l.txt" -type f)"

echo "package-test: $((SECONDS - start)) s"
[ "$failed" -eq 0 ] && echo "package-test: passed" || exit 1
