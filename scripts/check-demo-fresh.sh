#!/usr/bin/env bash
# Opt-in and slow (minutes; a few hundred MB of packages downloaded): the README's first
# command on a fresh Debian 12 root made with debootstrap. In it, as root and without a
# display, `./scripts/run-demo.sh` installs the demo's packages, builds and writes the start
# screen; then `cmake --install build` fills a prefix. The committed tree is what is checked.
#   check-demo-fresh.sh [ROOT_DIR]   (default: a temporary folder, removed afterwards)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "$(id -u)" != 0 ]; then
  echo "check-demo-fresh: needs root (debootstrap and chroot)" >&2
  exit 77
fi
command -v debootstrap >/dev/null || { apt-get update && apt-get install -y --no-install-recommends debootstrap; }
# The archive this machine's own apt uses.
mirror=$(sed -n 's/^URIs: *//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -1)
[ -n "$mirror" ] || mirror=$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list)
keep=1
root=${1:-}
if [ -z "$root" ]; then
  root=$(mktemp -d) keep=0
fi
cleanup() { [ $keep = 1 ] || rm -rf --one-file-system "$root"; }
trap cleanup EXIT
echo "check-demo-fresh: a fresh Debian 12 in $root" >&2
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
  { tail -20 "$root.debootstrap.log" >&2; exit 1; }
mkdir -p "$root/src"
git archive HEAD | tar -x -C "$root/src"
# /proc, /dev and /sys for apt and the build, in a mount namespace of this command alone; at
# most six cores, as on a shared machine.
unshare --mount bash -c '
  set -e
  mount --make-rprivate /
  for d in proc dev sys; do mount --rbind "/$d" "$1/$d"; done
  exec taskset -c 0-5 chroot "$1" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root bash -c "
    set -e
    cd /src
    ./scripts/run-demo.sh
    test -s outbox-demo.png
    cmake --install build --prefix /opt/outbox >/dev/null
    for f in bin/outbox-demo bin/outbox-view bin/dfmconv lib/outbox/outbox-sdl.so lib/pkgconfig/outbox.pc; do
      test -e /opt/outbox/\$f || { echo \"the install lacks \$f\"; exit 1; }
    done
  "
' fresh "$root"
echo "check-demo-fresh: run-demo.sh and cmake --install work on a fresh Debian 12" >&2
