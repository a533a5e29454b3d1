#!/usr/bin/env bash
# Installs the Debian packages a task needs, only those that are missing; says nothing when
# everything is there.
#   setup.sh demo   building and running the demo and programs of one's own
#   setup.sh test   that, and what the tests need, clang for the sanitizer build among them (the default)
#   setup.sh fuzz   that, and clang with its fuzzing runtime
#   setup.sh --list TASK   prints the packages of TASK, one a line, and installs nothing
set -euo pipefail
list=0
if [ "${1:-}" = --list ]; then
  list=1
  shift
fi
task=${1:-test}

demo=(cmake ninja-build g++ pkg-config libsdl2-dev libfreetype-dev libfontconfig-dev libharfbuzz-dev libfribidi-dev
      libunibreak-dev libpng-dev libjpeg62-turbo-dev libpoppler-cpp-dev fonts-dejavu-core libdbus-1-dev)
# Faces for the text engine's tests (Devanagari, Thai) that do not take over the default sans-serif face.
tests=(libcairo2-dev fonts-wqy-microhei fonts-lohit-deva fonts-tlwg-garuda-ttf libgtest-dev libgmock-dev libbenchmark-dev
       xvfb xauth xdotool x11-utils at-spi2-core python3-pyatspi dbus-daemon dbus-bin xclip)
# The fuzzing runtime by its version-independent name where the archive has it.
fuzz_runtime=libclang-rt-dev
if ! apt-cache show "$fuzz_runtime" >/dev/null 2>&1; then
  fuzz_runtime=libclang-rt-14-dev
fi

case $task in
  demo) packages=("${demo[@]}") what="the demo" ;;
  test) packages=("${demo[@]}" "${tests[@]}" clang "$fuzz_runtime") what="the build and its tests" ;;
  fuzz) packages=("${demo[@]}" "${tests[@]}" clang "$fuzz_runtime") what="the fuzzing build" ;;
  *) echo "setup: unknown task '$task' (demo, test or fuzz)" >&2; exit 2 ;;
esac

if [ $list = 1 ]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi
source "$(dirname "$0")/apt-missing.sh"
missing_packages "${packages[@]}"
install_missing setup "$what"
