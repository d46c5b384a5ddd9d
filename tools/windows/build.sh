#!/usr/bin/env bash
# Builds Streamlab for 64-bit Windows on Debian 12: the cross toolchain
# from Debian's packages and sources (kept in a cache outside the clone),
# then streamlab.exe and streamlab-passwd.exe, a portable zip and an NSIS
# installer in build/windows/.
#
#   tools/windows/build.sh            the programs, the zip and the installer
#   tools/windows/build.sh --tests    also the test suites, run under Wine
#   tools/windows/build.sh --toolchain   only the cross toolchain
set -euo pipefail
cd "$(dirname "$0")/../.."
repo=$PWD

mode=package
case "${1:-}" in
  "") ;;
  --tests) mode=tests ;;
  --toolchain) mode=toolchain ;;
  *) echo "usage: $0 [--tests | --toolchain]" >&2; exit 2 ;;
esac

log() { printf '[windows %(%H:%M:%S)T] %s\n' -1 "$*"; }

tools/ensure-packages.sh g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
  dpkg-dev autoconf automake libtool flex bison perl cmake ninja-build pkg-config googletest \
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools qt6-translations-l10n nsis zip

# The toolchain's folder is named after a hash of its recipe and of the
# compilers and host Qt it is built with: a changed recipe or an upgraded
# package builds a new one, an unchanged one is reused.
recipe_hash() {
  {
    cat tools/windows/toolchain.sh cmake/mingw-w64.cmake
    x86_64-w64-mingw32-g++-posix --version | head -1
    dpkg-query -W -f='${Version}\n' qt6-base-dev qt6-base-dev-tools googletest
  } | sha256sum | cut -c1-16
}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/streamlab
prefix=$cache/windows-toolchain-$(recipe_hash)
if [ ! -f "$prefix/.complete" ]; then
  log "building the cross toolchain into $prefix"
  started=$SECONDS
  rm -rf "$prefix" "$prefix.work"
  tools/windows/toolchain.sh "$prefix"
  touch "$prefix/.complete"
  log "toolchain built in $((SECONDS - started)) s"
fi
export STREAMLAB_WINDOWS_PREFIX=$prefix
[ "$mode" = toolchain ] && exit 0

# The programs, cross-built with the toolchain. With --tests the same tree
# builds the test suites, whose CTest runs them under Wine.
tree=build/windows/tree
mkdir -p build/windows
tests=OFF
[ "$mode" = tests ] && tests=ON
log "configuring $tree (tests $tests)"
cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DSTREAMLAB_TESTS=$tests \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$repo/tools/windows/wine-run;$prefix" >"build/windows/configure.log" 2>&1 \
  || { tail -40 build/windows/configure.log; echo "Configuring the Windows build failed (log: build/windows/configure.log)" >&2; exit 1; }
log "building streamlab.exe and streamlab-passwd.exe"
targets=(streamlab streamlab-passwd)
[ "$tests" = ON ] && targets=(all)
cmake --build "$tree" -j "${STREAMLAB_JOBS:-$(nproc)}" --target "${targets[@]}"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$tree/CMakeCache.txt")
tools/windows/package.sh "$tree" "$prefix" "build/windows/streamlab-$version-win64"

[ "$mode" = tests ] || exit 0
tools/windows/wine-tests.sh "$tree" "$prefix" "build/windows/streamlab-$version-win64-setup.exe"
