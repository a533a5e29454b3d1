#!/usr/bin/env bash
# Installs what the Windows build and its tests need: the MinGW-w64 cross compiler and its zlib, Wine (with
# its 32-bit part) and the virtual X server. Only for scripts/build-windows.sh and tests/windows;
# the ordinary build and test run never need these. Says nothing when everything is there.
set -euo pipefail

packages=(g++-mingw-w64-i686 libz-mingw-w64-dev wine wine32 xvfb xauth xdotool)
source "$(dirname "$0")/apt-missing.sh"
missing_packages "${packages[@]}"
[ ${#missing[@]} -eq 0 ] && exit 0

announce_missing setup-windows "the Windows build"
# wine32 is an i386 package: the architecture is added first.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  echo "setup-windows: wine32 is an i386 package: adding the i386 architecture" >&2
  "${as_root[@]}" dpkg --add-architecture i386
fi
install_missing setup-windows "the Windows build"
