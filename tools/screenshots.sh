#!/usr/bin/env bash
# Builds the screenshot program and makes the screenshots of the main
# window on a virtual X display: the Russian interface's in docs/, the
# English interface's in docs/en/. "tools/screenshots.sh en" makes only
# the English ones, "ru" only the Russian ones.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/ensure-packages.sh cmake ninja-build g++ pkg-config qt6-base-dev libsodium-dev \
  libpcap-dev xvfb xauth fonts-liberation fonts-dejavu-core fonts-freefont-ttf

build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DSTREAMLAB_SCREENSHOTS=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target streamlab-screenshots

languages=("${@:-ru}")
[ $# -gt 0 ] || languages=(ru en)
for language in "${languages[@]}"; do
  case "$language" in
    ru) out="$PWD/docs" ;;
    en) out="$PWD/docs/en" ;;
    *) echo "usage: $0 [ru|en]..." >&2; exit 2 ;;
  esac
  mkdir -p "$out"
  # A classroom projector's screen; then a large one at the projector scale,
  # of which one picture is kept.
  xvfb-run -a -s "-screen 0 1024x768x24" "$build/tools/streamlab-screenshots" "$out" "$language"
  projector=$(mktemp -d)
  QT_SCALE_FACTOR=1.5 xvfb-run -a -s "-screen 0 1920x1080x24" "$build/tools/streamlab-screenshots" "$projector" "$language" >/dev/null
  cp "$projector/channel-flip.png" "$out/projector-scale-1.5.png"
  rm -rf "$projector"
done
