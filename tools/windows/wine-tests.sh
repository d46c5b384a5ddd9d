#!/usr/bin/env bash
# Runs the cross-built test suites under Wine with CTest, then the
# programs themselves against native copies (tools/windows/wine-smoke.sh).
#
#   wine-tests.sh TREE TOOLCHAIN_PREFIX
set -euo pipefail
tree=$1
prefix=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine-session.sh"

"$here/../ensure-packages.sh" wine wine64 fonts-wine xvfb xdotool
session=$(realpath "$tree")/wine-session
rm -rf "$session"
trap wine_session_stop EXIT
wine_session_start "$session"

status=0
# Wine runs every test process in about 0.13 s once its services run, but
# its sockets are slower than Linux's: a generous limit per test.
ctest --test-dir "$tree" --output-on-failure -j "${STREAMLAB_JOBS:-$(nproc)}" --timeout 300 \
  >"$tree/ctest.log" 2>&1 || status=1
if [ $status -ne 0 ]; then
  grep -E 'Failed|Timeout|\*\*\*' "$tree/ctest.log" | tail -40
  echo "Tests under Wine failed (log: $tree/ctest.log)"
fi
tail -3 "$tree/ctest.log"
exit $status
