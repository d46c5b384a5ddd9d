#!/usr/bin/env bash
# Records a short lesson and draws tshark's decoding of it with the
# Streamlab dissector into docs/wireshark-dissector.png.
set -euo pipefail
cd "$(dirname "$0")/.."

tools/ensure-packages.sh cmake ninja-build g++ pkg-config qt6-base-dev libsodium-dev libpcap-dev \
  tshark fonts-dejavu-core

build=build/release
[ -f "$build/build.ninja" ] || cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "$(nproc)" --target streamlab-lesson-sample text_picture streamlab_dissector

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
capture="$work/урок.pcap"
port=$("$build/tools/streamlab-lesson-sample" "$capture")
lua="$build/tools/wireshark/streamlab.lua"
tshark_streamlab() { tshark -r "$capture" -X "lua_script:$lua" -o "streamlab.port:$port" "$@" 2>/dev/null; }
{
  echo "\$ tshark -r урок.pcap -X lua_script:streamlab.lua"
  tshark_streamlab | sed -n '1,4p;22,$p' | sed '4a\        …'
  echo
  echo "\$ tshark -r урок.pcap -X lua_script:streamlab.lua -T fields -e streamlab.bit | tr -d '\\n'"
  tshark_streamlab -T fields -e streamlab.bit | tr -d '\n'
  echo
  echo
  echo "\$ tshark -r урок.pcap -X lua_script:streamlab.lua -Y 'streamlab.kind == \"chat\"' -O streamlab"
  tshark_streamlab -Y 'streamlab.kind == "chat"' -O streamlab | sed -n '/^Streamlab/,$p'
} | expand | QT_QPA_PLATFORM=offscreen "$build/tools/text_picture" docs/wireshark-dissector.png
echo "docs/wireshark-dissector.png"
