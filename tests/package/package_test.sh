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
#   package_test.sh window SRC_DIR WORK PREFIX        (under a display) SRC_DIR's program opens
#                                                     a real window, built with pkg-config
#                                                     against PREFIX and with CMake against a
#                                                     copy of PREFIX moved elsewhere;
#                                                     OUTBOX_BACKEND_DIR overrides the folder
#   package_test.sh standard PREFIX                   the flags leave a newer standard alone,
#                                                     and an older one stops with a clear error
# The compiler and its flags come from CXX, CXXFLAGS and LDFLAGS (the sanitizer build passes
# its own). With CMake no language standard is set here: the package's targets ask for it;
# with pkg-config, -std=c++20, as the guide says (pkg-config sets none).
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
    for f in vcl/streaming/dfm_internal.h vcl/gfx/int128.h vcl/streaming/dfm_text_scanner.h vcl/controls/pointer.h \
             vcl/pointer.h vcl/backend/sdl/module.h; do
      [ ! -e "$3/include/$f" ] || die "the install has the internal header $f"
    done
    # Every installed header includes only installed ones (the list in cmake/Install.cmake).
    for h in $(cd "$3/include" && find . -name '*.h' | sed 's|^\./||'); do
      for inc in $(sed -n 's/^#include "\(.*\)"/\1/p' "$3/include/$h"); do
        [ -e "$3/include/$inc" ] || die "the installed $h includes $inc, which is not installed"
      done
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
    "$CXX" -std=c++20 $CXXFLAGS -o "$work/program" "$src" $LDFLAGS $(pc --cflags --libs --static outbox) ||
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
        # The guide's first program, on a display that does not answer, says why it stops.
        if [ -x "$dir.build/first" ]; then
          st=0
          (cd "$dir" && env -u OUTBOX_HEADLESS DISPLAY=:4093 "$dir.build/first" >/dev/null 2>"$dir.err") || st=$?
          [ $st -eq 1 ] && grep -q '^first: .*display' "$dir.err" ||
            { cat "$dir.err"; die "the first program on a dead display exits $st"; }
        fi
        : >"$dir.built"
      else
        case $f in
          *.cpp)
            # shellcheck disable=SC2086
            if grep -q '^int main' "$f"; then
              "$CXX" -std=c++20 $CXXFLAGS $cflags -o "${f%.cpp}" "$f" $LDFLAGS $libs || die "$f (from $md) does not build"
            else
              "$CXX" -std=c++20 $CXXFLAGS $cflags -c -o "${f%.cpp}.o" "$f" || die "$f (from $md) does not compile"
            fi
            echo "package: $f compiled" ;;
          *.sh) bash -n "$f" || die "$f (from $md) is not valid shell" ;;
        esac
      fi
    done
    ;;
  window)
    src=$2 work=$3 prefix=$4
    rm -rf "$work" && mkdir -p "$work"
    [ -n "${DISPLAY:-}" ] || die "window needs a display"
    unset OUTBOX_HEADLESS OUTBOX_BACKEND_DIR
    # shellcheck disable=SC2046,SC2086
    "$CXX" -std=c++20 $CXXFLAGS -o "$work/program" "$src/main.cpp" $LDFLAGS $(pc --cflags --libs --static outbox) ||
      die "g++ with pkg-config's flags failed"
    (cd "$work" && ./program) || die "the program built with pkg-config against $prefix opens no window"
    # The package moved to another folder after installing, and a program built against it there.
    cp -a "$prefix" "$work/moved"
    cmake_build "$src" "$work/build" "$work/moved"
    (cd "$work" && ./build/window) || die "the program built with CMake against the moved package opens no window"
    # The environment's folder wins; a wrong one is reported with the place tried, and the
    # package's own folder is named among the places when nothing is there.
    mv "$work/moved" "$work/moved-again"
    OUTBOX_BACKEND_DIR="$work/moved-again/lib/outbox" "$work/build/window" ||
      die "OUTBOX_BACKEND_DIR does not name the module's folder"
    if OUTBOX_BACKEND_DIR="$work/nowhere" "$work/build/window" 2>"$work/err"; then die "a wrong OUTBOX_BACKEND_DIR opens a window"; fi
    grep -q "$work/nowhere/outbox-sdl.so: not found" "$work/err" || { cat "$work/err"; die "the error does not name the place tried"; }
    if "$work/build/window" 2>"$work/err"; then die "a program whose package moved away still finds a module"; fi
    grep -q "^window: the form cannot be shown: cannot load the window backend" "$work/err" || { cat "$work/err"; die "a missing module is not said"; }
    grep -q "$work/moved/lib/outbox/outbox-sdl.so: not found" "$work/err" && grep -q "lib/outbox/outbox-sdl.so: not found; .*OUTBOX_BACKEND_DIR" "$work/err" ||
      { cat "$work/err"; die "the error does not list every place tried"; }
    # A display that is named and does not answer is said, not run without a window.
    if DISPLAY=:4093 "$work/program" 2>"$work/err"; then die "a dead display opens a window"; fi
    grep -q "^window: the form cannot be shown: display :4093 " "$work/err" || { cat "$work/err"; die "a dead display is not reported"; }
    echo "package: real windows from $prefix and from a moved copy"
    ;;
  standard)
    prefix=$2
    work=$(mktemp -d)
    printf '#include "vcl/classes.h"\nstatic_assert(__cplusplus > 202002L, "the package lowered the standard");\n' >"$work/newer.cpp"
    # shellcheck disable=SC2046
    "$CXX" -std=c++23 -fsyntax-only $(pc --cflags outbox) "$work/newer.cpp" || die "the flags lower -std=c++23"
    printf '#include "vcl/classes.h"\n' >"$work/older.cpp"
    # shellcheck disable=SC2046
    if "$CXX" -std=c++17 -fsyntax-only $(pc --cflags outbox) "$work/older.cpp" 2>"$work/err"; then die "C++17 is taken"; fi
    grep -q "need C++20 or newer" "$work/err" || { cat "$work/err"; die "C++17 fails without saying why"; }
    grep -q -- '--static' "$prefix/lib/pkgconfig/outbox.pc" || die "outbox.pc does not say the libraries are static"
    rm -rf "$work"
    echo "package: a newer standard stays, an older one is refused with a reason"
    ;;
  *) die "unknown mode $mode" ;;
esac
