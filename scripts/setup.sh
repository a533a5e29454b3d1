#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when some are missing.
# Quiet and quick when everything is already there.
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev
          libpoppler-cpp-dev libcairo2-dev
          fonts-dejavu-core libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils)
if [ "${OUTBOX_FUZZ_DEPS:-0}" = 1 ]; then
  packages+=(clang libclang-rt-14-dev)
fi

source "$(dirname "$0")/apt-missing.sh"
missing_packages "${packages[@]}"
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
as_root apt-get update -qq >/dev/null
as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
