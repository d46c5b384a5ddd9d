#!/usr/bin/env bash
# Builds the screenshot program and makes the screenshots of the main
# window in docs/ on a virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/ensure-packages.sh cmake ninja-build g++ pkg-config qt6-base-dev qt6-svg-dev libsodium-dev \
  libpcap-dev xvfb xauth fonts-liberation fonts-dejavu-core fonts-freefont-ttf

build=build/release
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target streamlab-screenshots

mkdir -p docs
# A classroom projector's screen; then a large one at the projector scale,
# of which one picture is kept.
xvfb-run -a -s "-screen 0 1024x768x24" "$build/app/streamlab-screenshots" "$PWD/docs"
projector=$(mktemp -d)
trap 'rm -rf "$projector"' EXIT
QT_SCALE_FACTOR=1.5 xvfb-run -a -s "-screen 0 1920x1080x24" "$build/app/streamlab-screenshots" "$projector" >/dev/null
cp "$projector/channel-flip.png" docs/projector-scale-1.5.png
