#!/usr/bin/env bash
# Installs what the Windows build and its tests need: the MinGW-w64 cross compiler and its zlib, Wine (with
# its 32-bit part) and the virtual X server. Only for scripts/build-windows.sh and tests/windows;
# the ordinary build and test run never need these. Quiet when everything is there.
set -euo pipefail

packages=(g++-mingw-w64-i686 libz-mingw-w64-dev wine wine32 xvfb xauth xdotool)
source "$(dirname "$0")/apt-missing.sh"
missing_packages "${packages[@]}"
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup-windows: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
# wine32 is an i386 package.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  as_root dpkg --add-architecture i386
fi
as_root apt-get update -qq >/dev/null
as_root apt-get install -y -qq "${missing[@]}" >/dev/null
