#!/usr/bin/env bash
# Builds the libraries a Windows build of Streamlab links, for
# x86_64-w64-mingw32, from Debian 12's own sources: qtbase (with the build
# machine's Qt as its host tools), libsodium, libpcap (capture files only)
# and GoogleTest. Installs them into the prefix given as the only argument.
# Sourced by tools/windows/build.sh, which names the prefix after a hash of
# this file, so a change here builds a fresh one.
set -euo pipefail

prefix=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
cache=$(dirname "$prefix")
sources=$cache/sources
work=$prefix.work
jobs=${STREAMLAB_JOBS:-$(nproc)}
toolchain_file=$repo/cmake/mingw-w64.cmake
export STREAMLAB_WINDOWS_PREFIX=$prefix

# The source packages, pinned to the versions the host Qt and this recipe
# were made for.
qtbase_version=6.4.2+dfsg-10
sodium_version=1.0.18-1+deb12u1
pcap_version=1.10.3-1

log() { printf '[toolchain %(%H:%M:%S)T] %s\n' -1 "$*"; }

# apt-get source through a private list of Debian's source packages: the
# machine's own apt configuration stays as it is.
fetch_sources() {
  local apt=$sources/apt
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d"
  local system_list=/etc/apt/sources.list.d/debian.sources
  local uri=http://deb.debian.org/debian keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  if [ -f "$system_list" ]; then
    uri=$(awk '/^URIs:/ {print $2; exit}' "$system_list")
    keyring=$(awk '/^Signed-By:/ {print $2; exit}' "$system_list")
  fi
  printf 'Types: deb-src\nURIs: %s\nSuites: bookworm\nComponents: main\nSigned-By: %s\n' \
    "$uri" "$keyring" >"$apt/sources.list.d/bookworm-src.sources"
  local opts=(-o Dir::Etc::sourcelist=/dev/null -o Dir::Etc::sourceparts="$apt/sources.list.d"
    -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache" -o APT::Sandbox::User=root)
  local missing=()
  for pkg in "qt6-base=$qtbase_version" "libsodium=$sodium_version" "libpcap=$pcap_version"; do
    local name=${pkg%%=*} version=${pkg#*=}
    ls "$sources/${name}_${version#*:}.dsc" >/dev/null 2>&1 || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  log "downloading the sources of ${missing[*]}"
  apt-get "${opts[@]}" update -qq
  (cd "$sources" && apt-get "${opts[@]}" source --download-only -qq "${missing[@]}")
}

# Unpacks a source package into the work folder with Debian's patches.
unpack() {
  local name=$1 version=$2 into=$3
  rm -rf "$into"
  dpkg-source --no-check -x "$sources/${name}_${version}.dsc" "$into" >"$work/unpack-$name.log" 2>&1 \
    || { cat "$work/unpack-$name.log"; echo "unpacking $name failed" >&2; return 1; }
}

build_qtbase() {
  log "qtbase: unpacking"
  unpack qt6-base "$qtbase_version" "$work/qtbase"
  log "qtbase: configuring"
  # Only what the programs and their tests use: Core, Gui, Widgets, Network
  # and Test, with the bundled third-party code instead of the build
  # machine's libraries. No OpenGL (dynamicgl goes with it, or the windows
  # platform plugin does not compile) and no tablet events (the Debian
  # tarball lacks their headers).
  cmake -S "$work/qtbase" -B "$work/qtbase-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_opengl=OFF -DFEATURE_dynamicgl=OFF -DFEATURE_vulkan=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_openssl=OFF -DFEATURE_schannel=OFF -DFEATURE_sql=OFF \
    -DFEATURE_xml=OFF -DFEATURE_zstd=OFF -DFEATURE_glib=OFF -DFEATURE_icu=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF \
    -DFEATURE_system_textmarkdownreader=OFF \
    >"$work/qtbase-configure.log" 2>&1 \
    || { tail -40 "$work/qtbase-configure.log"; echo "qtbase's configuration failed (log: $work/qtbase-configure.log)" >&2; return 1; }
  log "qtbase: building with $jobs jobs"
  cmake --build "$work/qtbase-build" -j "$jobs" >"$work/qtbase-build.log" 2>&1 \
    || { grep -m20 -B2 -A8 'error' "$work/qtbase-build.log" | tail -60; echo "qtbase's build failed (log: $work/qtbase-build.log)" >&2; return 1; }
  cmake --install "$work/qtbase-build" >/dev/null
  rm -rf "$work/qtbase" "$work/qtbase-build"
}

build_sodium() {
  log "libsodium"
  local version=${sodium_version%-*}
  unpack libsodium "$sodium_version" "$work/libsodium"
  (cd "$work/libsodium" && autoreconf -fi >/dev/null 2>&1 \
    && CC=x86_64-w64-mingw32-gcc-posix ./configure --host=x86_64-w64-mingw32 --prefix="$prefix" \
      --disable-shared --enable-static >"$work/libsodium.log" 2>&1 \
    && make -j "$jobs" >>"$work/libsodium.log" 2>&1 && make install >>"$work/libsodium.log" 2>&1) \
    || { tail -30 "$work/libsodium.log"; echo "libsodium ${version} failed (log: $work/libsodium.log)" >&2; return 1; }
  # A static libsodium's header must not declare its functions as imported
  # from a DLL.
  sed -i 's/^Cflags: \(.*\)$/Cflags: \1 -DSODIUM_STATIC/' "$prefix/lib/pkgconfig/libsodium.pc"
  rm -rf "$work/libsodium"
}

build_pcap() {
  log "libpcap"
  unpack libpcap "$pcap_version" "$work/libpcap"
  # PCAP_TYPE=null: capture files only, no driver. Its CMake cannot build
  # the static library alone on MinGW; it makes one beside the DLL, and the
  # programs link that (the DLL and its import library are removed). Its
  # Windows configuration writes a file named "NUL:" into the folder it
  # runs in, hence the work folder.
  cd "$work"
  cmake -S "$work/libpcap" -B "$work/libpcap-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DPCAP_TYPE=null -DDISABLE_DBUS=ON -DDISABLE_RDMA=ON \
    -DDISABLE_BLUETOOTH=ON -DDISABLE_USB=ON -DDISABLE_NETMAP=ON -DDISABLE_DPDK=ON \
    -DENABLE_REMOTE=OFF -DBUILD_WITH_LIBNL=OFF >"$work/libpcap.log" 2>&1 \
    && cmake --build "$work/libpcap-build" -j "$jobs" >>"$work/libpcap.log" 2>&1 \
    && cmake --install "$work/libpcap-build" >>"$work/libpcap.log" 2>&1 \
    || { tail -30 "$work/libpcap.log"; echo "libpcap failed (log: $work/libpcap.log)" >&2; return 1; }
  rm -f "$prefix/bin/pcap.dll" "$prefix/bin/pcap-config" "$prefix/lib/libpcap.dll.a"
  # The static library needs Winsock, which its pkg-config file leaves out.
  sed -i 's/^Libs: \(.*\)$/Libs: \1 -lws2_32/' "$prefix/lib/pkgconfig/libpcap.pc"
  rm -rf "$work/libpcap" "$work/libpcap-build"
  cd "$repo"
}

build_gtest() {
  log "GoogleTest"
  cmake -S /usr/src/googletest -B "$work/gtest-build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain_file" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -Dgtest_disable_pthreads=OFF >"$work/gtest.log" 2>&1 \
    && cmake --build "$work/gtest-build" -j "$jobs" >>"$work/gtest.log" 2>&1 \
    && cmake --install "$work/gtest-build" >>"$work/gtest.log" 2>&1 \
    || { tail -30 "$work/gtest.log"; echo "GoogleTest failed (log: $work/gtest.log)" >&2; return 1; }
  rm -rf "$work/gtest-build"
}

mkdir -p "$sources" "$work"
fetch_sources
# The small ones first: a fault in the recipe shows within a minute.
build_sodium
build_pcap
build_gtest
build_qtbase
# Qt's own texts in the program's languages, where the toolchain's Qt looks
# for them (the packaged folder has its own copy): the test programs run
# with this Qt.
mkdir -p "$prefix/translations"
cp /usr/share/qt6/translations/qtbase_ru.qm /usr/share/qt6/translations/qtbase_en.qm "$prefix/translations/"
rm -rf "$work"
log "done: $prefix"
