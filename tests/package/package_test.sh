#!/bin/sh
# Programs of one's own against the installed package, as a developer builds them.
#   package_test.sh install BUILD_DIR PREFIX          cmake --install into a fresh PREFIX
#   package_test.sh cmake SRC_DIR WORK PREFIX [PROG]  configure (no warning allowed), build,
#                                                     run PROG when given
#   package_test.sh pkgconfig FILE.cpp WORK PREFIX    g++ FILE.cpp $(pkg-config ...), run it
#   package_test.sh markdown FILE.md WORK PREFIX      every code block of FILE.md: folders with
#                                                     a CMakeLists.txt built with CMake and their
#                                                     programs run headless, other
#                                                     C++ files compiled with pkg-config's flags,
#                                                     shell blocks checked for syntax
# The compiler and its flags come from CXX, CXXFLAGS and LDFLAGS (the sanitizer build passes
# its own); no language standard is set here: the package has to ask for it.
set -eu
mode=$1
CXX=${CXX:-c++}
CXXFLAGS=${CXXFLAGS:-}
LDFLAGS=${LDFLAGS:-}
generator=${GENERATOR:-Ninja}

die() { echo "package: $*" >&2; exit 1; }

cmake_build() {  # SRC BUILD PREFIX
  if ! cmake -S "$1" -B "$2" -G "$generator" -DCMAKE_PREFIX_PATH="$3" -DCMAKE_CXX_COMPILER="$CXX" \
       -DCMAKE_CXX_FLAGS="$CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" >"$2.configure.log" 2>&1; then
    cat "$2.configure.log"; die "configuring $1 failed"
  fi
  if grep -q 'CMake Warning\|CMake Deprecation Warning' "$2.configure.log"; then
    cat "$2.configure.log"; die "configuring $1 warns"
  fi
  cmake --build "$2" || die "building $1 failed"
  echo "package: $1 built with CMake"
}

pc() { PKG_CONFIG_PATH="$prefix/lib/pkgconfig" pkg-config "$@"; }

case $mode in
  install)
    rm -rf "$3"
    cmake --install "$2" --prefix "$3" >/dev/null || die "cmake --install failed"
    for f in bin/outbox-demo bin/dfmconv include/vcl/version.h include/outllook/outllook.h \
             lib/cmake/outbox/outboxConfig.cmake lib/pkgconfig/outbox.pc \
             share/doc/outbox/README.md share/doc/outbox/LICENSE share/doc/outbox/docs/guide.md \
             share/doc/outbox/examples/pages/main.cpp; do
      [ -e "$3/$f" ] || die "the install lacks $f"
    done
    # The window backend module, where the build made one, goes where installed programs look.
    [ ! -e "$2/bin/outbox-sdl.so" ] || [ -e "$3/lib/outbox/outbox-sdl.so" ] ||
      die "the install lacks the window backend lib/outbox/outbox-sdl.so"
    for f in vcl/streaming/dfm_internal.h vcl/gfx/int128.h; do
      [ ! -e "$3/include/$f" ] || die "the install has the internal header $f"
    done
    "$3/bin/outbox-demo" --version | grep -qx "outbox-demo $(sed -n 's/.*OUTBOX_VERSION_STRING "\(.*\)"/\1/p' "$3/include/vcl/version.h")" ||
      die "outbox-demo --version does not match vcl/version.h"
    echo "package: installed into $3"
    ;;
  cmake)
    src=$2 work=$3 prefix=$4
    rm -rf "$work" && mkdir -p "$work"
    cmake_build "$src" "$work/build" "$prefix"
    if [ $# -ge 5 ]; then
      (cd "$work" && OUTBOX_HEADLESS=1 "$work/build/$5") || die "$5 failed"
    fi
    ;;
  pkgconfig)
    src=$2 work=$3 prefix=$4
    rm -rf "$work" && mkdir -p "$work"
    # The libraries are static: --static adds what they need themselves.
    # shellcheck disable=SC2046,SC2086
    "$CXX" $CXXFLAGS -o "$work/program" "$src" $LDFLAGS $(pc --cflags --libs --static outbox) ||
      die "g++ with pkg-config's flags failed"
    (cd "$work" && OUTBOX_HEADLESS=1 ./program) || die "the program built with pkg-config failed"
    ;;
  markdown)
    md=$2 work=$3 prefix=$4
    rm -rf "$work" && mkdir -p "$work"
    sh "$(dirname "$0")/extract_blocks.sh" "$md" "$work/blocks" >"$work/files.txt"
    [ -s "$work/files.txt" ] || die "$md has no code blocks"
    cflags=$(pc --cflags outbox) libs=$(pc --libs --static outbox)
    for f in $(cat "$work/files.txt"); do
      dir=$(dirname "$f")
      if [ -f "$dir/CMakeLists.txt" ]; then
        [ -e "$dir.built" ] && continue
        cmake_build "$dir" "$dir.build" "$prefix"
        # Each program runs once, headless, in its source folder (where its files are).
        for prog in $(find "$dir.build" -maxdepth 1 -type f -perm -u+x); do
          (cd "$dir" && OUTBOX_HEADLESS=1 "$prog" >/dev/null) || die "$prog (from $md) fails"
        done
        : >"$dir.built"
      else
        case $f in
          *.cpp)
            # shellcheck disable=SC2086
            if grep -q '^int main' "$f"; then
              "$CXX" $CXXFLAGS $cflags -o "${f%.cpp}" "$f" $LDFLAGS $libs || die "$f (from $md) does not build"
            else
              "$CXX" $CXXFLAGS $cflags -c -o "${f%.cpp}.o" "$f" || die "$f (from $md) does not compile"
            fi
            echo "package: $f compiled" ;;
          *.sh) bash -n "$f" || die "$f (from $md) is not valid shell" ;;
        esac
      fi
    done
    ;;
  *) die "unknown mode $mode" ;;
esac
