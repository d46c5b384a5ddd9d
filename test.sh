#!/usr/bin/env bash
# Builds everything with the tests under AddressSanitizer and
# UndefinedBehaviorSanitizer (warnings are errors), builds and checks the
# release package, fuzzes for a few seconds and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

tools/ensure-packages.sh cmake ninja-build g++ pkg-config qt6-base-dev libsodium-dev libgtest-dev \
  libx11-dev xvfb xauth fonts-liberation fonts-dejavu-core fonts-freefont-ttf clang libclang-rt-14-dev \
  lintian desktop-file-utils appstream
# The interface's translations: Qt Linguist's tools build them, Qt's own
# translations speak the toolkit's texts in the same language.
tools/ensure-packages.sh qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
# Lesson recordings: libpcap to write and read them, tshark to check their decoding.
tools/ensure-packages.sh libpcap-dev tshark

jobs=$(nproc)
# The build trees take about 4 GB; a full disk would end the build far
# into it with the compiler's own "No space left on device".
free_mb=$(df -Pm . | awk 'NR == 2 { print $4 }')
if [ "${free_mb:-0}" -lt 6144 ]; then
  echo "Warning: only $free_mb MB free here; the build trees need about 4 GB, the Windows step 2 GB more"
fi

# Some sixty test programs each hold the libraries they test: line tables
# only (all a sanitizer's report needs) and packed relocations halve the
# tree, to 2.3 GB.
build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTREAMLAB_TESTS=ON -DSTREAMLAB_SANITIZE=ON \
  -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,pack-relative-relocs >/dev/null
cmake --build "$build" -j "$jobs"

status=0

# The release build that run.sh uses and its Debian package. The same tree
# builds the tests and the benchmarks optimised, so an optimised build with
# them is proven to compile and its tests run once more below (quick without
# the sanitizers); one release tree instead of two keeps CI's time.
release=build/release
cmake -S . -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTREAMLAB_TESTS=ON -DSTREAMLAB_BENCH=ON >/dev/null
cmake --build "$release" -j "$jobs"
tools/check-package.sh "$release" || status=1

# Fuzzing: a few seconds for each target, when clang is there.
if command -v clang++ >/dev/null; then
  fuzz=build/fuzz
  CXX=clang++ cmake -S . -B "$fuzz" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSTREAMLAB_FUZZ=ON >/dev/null
  cmake --build "$fuzz" -j "$jobs" --target streamlab_fuzz_targets
  # Each starts from its seeds in tests/fuzz/corpus (remade by
  # tools/fuzz-corpus.sh); what it finds goes into the build tree.
  for target in "$fuzz"/tests/fuzz/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] || continue
    name=$(basename "$target")
    echo "Fuzzing $name"
    mkdir -p "$fuzz/corpus/$name"
    seeds=tests/fuzz/corpus/$name
    [ -d "$seeds" ] || seeds=
    "$target" -max_total_time=5 -print_final_stats=0 "$fuzz/corpus/$name" $seeds >"$fuzz/$name.log" 2>&1 \
      || { echo "Fuzz target $name failed:"; tail -40 "$fuzz/$name.log"; status=1; }
  done
fi

# Every test of the optimised build, then every test under the sanitizers;
# CTest's summary closes the output.
ctest --test-dir "$release" --output-on-failure -j "$jobs" --timeout 300 >"$release/ctest.log" 2>&1 \
  || { tail -60 "$release/ctest.log"; echo "Tests of the release build failed (log: $release/ctest.log)"; status=1; }
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300 || status=1

exit $status
