#!/usr/bin/env bash
# Runs the cross-built test suites under Wine with CTest, the installer's
# install and uninstall, and a lesson between streamlab.exe under Wine and
# a native copy (wine-smoke.sh).
#
#   wine-tests.sh TREE TOOLCHAIN_PREFIX SETUP_EXE
#
# The native copy comes from build/release (./test.sh's release tree), made
# here when it is missing.
set -euo pipefail
tree=$1
prefix=$2
setup=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
source "$here/wine-session.sh"
log() { printf '[windows %(%H:%M:%S)T] %s\n' -1 "$*"; }

"$repo/tools/ensure-packages.sh" wine wine64 fonts-wine xvfb xauth xdotool imagemagick
native=$repo/build/release
# Configured with the tests also where ./run.sh made the tree without them:
# the native peer is one of the tests' programs.
cmake -S "$repo" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTREAMLAB_TESTS=ON -DSTREAMLAB_BENCH=ON >/dev/null
cmake --build "$native" -j "${STREAMLAB_JOBS:-$(nproc)}" --target scrembler_peer streamlab-passwd >/dev/null

session=$(realpath "$tree")/wine-session
rm -rf "$session"
trap wine_session_stop EXIT
log "starting the Wine session"
wine_session_start "$session"

status=0
log "installing and uninstalling $(basename "$setup") under Wine"
"$here/wine-installer-test.sh" "$setup" || status=1

log "a lesson between streamlab.exe under Wine and a native copy"
"$here/wine-smoke.sh" "$prefix" "$tree" "$native" || status=1

# Once Wine's services run, a test process costs about 0.13 s; its sockets
# are slower than Linux's, hence the generous limit per test.
log "the test suites under Wine"
# CTest's own output goes to its log: CI reads the run's closing CTest
# summary, which must be this one only when it passed. A failed run is
# told in plain words (and .ci/run shows CTest's line when the step gates).
ctest_status=0
ctest --test-dir "$tree" --output-on-failure -j "${STREAMLAB_JOBS:-$(nproc)}" --timeout 300 \
  >"$tree/ctest.log" 2>&1 || ctest_status=1
grep -cE '^[[:space:]]+[0-9]+ - .*\(Skipped\)$' "$tree/ctest.log" | sed 's/^/skipped under Wine: /' || true
if [ $ctest_status -eq 0 ]; then
  grep -E '^[0-9]+% tests passed' "$tree/ctest.log" | tail -1
else
  status=1
  grep -E '\*\*\*Failed|\*\*\*Timeout|Not Run|Exception' "$tree/ctest.log" | sed 's/^ *[0-9]*\/[0-9]* //' | head -40 || true
  counts=$(sed -n 's/^[0-9]*% tests passed, \([0-9]*\) tests\{0,1\} failed out of \([0-9]*\)$/\1 of \2/p' "$tree/ctest.log" | tail -1)
  echo "Under Wine, ${counts:-some} Windows tests failed (CTest's log: $tree/ctest.log)"
fi
[ $status -eq 0 ] || echo "The Windows tests failed"
exit $status
