#!/usr/bin/env bash
# Installs a built package with apt into a fresh Debian 12 root (debootstrap, made once and kept)
# (again over an earlier install of the same version) and starts the installed app headless on a
# script, as a user of that machine would.
# Needs root and the network: the Debian mirror is the one this machine's own apt sources name
# (DEBIAN_MIRROR names another). Not part of CI: the first run takes minutes.
# Usage: scripts/try-deb-in-debian12.sh PACKAGE.deb [ROOT_DIR] [SCRIPT]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
deb=$(realpath "$1")
target=$(realpath -m "${2:-/var/tmp/tobalo-deb/root}")
script=$(realpath "${3:-$here/../tests/scripts/installed/opens_units.txt}")
[ "$(id -u)" = 0 ] || { echo "try-deb-in-debian12.sh: run as root (debootstrap and chroot)" >&2; exit 2; }
mirror=${DEBIAN_MIRROR:-}
[ -n "$mirror" ] || mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1 | cut -d' ' -f1)
[ -n "$mirror" ] || mirror=$(awk '/^deb /{print $2; exit}' /etc/apt/sources.list 2>/dev/null)
[ -n "$mirror" ] || { echo "try-deb-in-debian12.sh: no Debian mirror in this machine's apt sources; set DEBIAN_MIRROR" >&2; exit 2; }

if [ ! -x "$target/usr/bin/apt-get" ]; then
  debootstrap --variant=minbase bookworm "$target" "$mirror"
fi
# The app reads /proc/self/exe to find its course; /dev for SDL's dummy drivers.
mounted=()
cleanup() { for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[$i]}" || true; done; }
trap cleanup EXIT
for fs in proc dev; do
  mountpoint -q "$target/$fs" || { mount --bind "/$fs" "$target/$fs"; mounted+=("$target/$fs"); }
done

mkdir -p "$target/tmp/tobalo"
cp "$deb" "$target/tmp/tobalo/"
cp "$script" "$target/tmp/tobalo/script.txt"
in_root() { chroot "$target" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --reinstall "/tmp/tobalo/$(basename "$deb")"
in_root tobalo --version
# A user with an empty home: no settings anywhere, the course found beside the program.
in_root useradd --create-home child 2>/dev/null || true
chroot --userspec=child "$target" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/home/child \
  sh -c 'cd && tobalo --headless --script /tmp/tobalo/script.txt'
echo "installed with apt in $target and ran headless"
